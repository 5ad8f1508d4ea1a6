/*
 * Lets callers pause through a replaceable object, with the standard library's sleep as fallback.
 */
#include "ports/sleeper.h"

#include <chrono>
#include <thread>

void SleepFor(Sleeper* sleeper, int milliseconds) {
    if (sleeper != nullptr) {
        sleeper->Sleep(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
