#pragma once

// Pauses the calling thread; tests answer it without waiting.
class Sleeper {
  public:
    virtual ~Sleeper() = default;
    virtual void Sleep(int milliseconds) = 0;
};

// Sleeps through `sleeper`, or the thread itself when there is none.
void SleepFor(Sleeper* sleeper, int milliseconds);
