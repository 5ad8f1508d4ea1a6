#pragma once

#include <QElapsedTimer>
#include <QTimer>

// How promptly the window's event loop answers: a precise timer that fires every
// `periodMs` and keeps the worst delay past the time it was due.
class EventLoopProbe {
  public:
    explicit EventLoopProbe(int periodMs = 5);
    // Forgets what was measured so far.
    void Reset();
    int Ticks() const { return ticks_; }
    double WorstLatencyMs() const { return static_cast<double>(worstNs_) / 1e6; }

  private:
    void Tick();

    int periodMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 worstNs_ = 0;
    int ticks_ = 0;
};
