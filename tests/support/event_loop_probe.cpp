/*
 * Measures how late each timer tick comes after the previous one and keeps the worst.
 */
#include "support/event_loop_probe.h"

#include <algorithm>

EventLoopProbe::EventLoopProbe(int periodMs) : periodMs_(periodMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(periodMs_);
    Reset();
}

void EventLoopProbe::Reset() {
    clock_.start();
    lastNs_ = 0;
    worstNs_ = 0;
    ticks_ = 0;
}

void EventLoopProbe::Tick() {
    const qint64 now = clock_.nsecsElapsed();
    // With a 5 ms period, a gap of 12 ms counts as 7 ms late.
    worstNs_ = std::max(worstNs_, now - lastNs_ - qint64{periodMs_} * 1'000'000);
    lastNs_ = now;
    ++ticks_;
}
