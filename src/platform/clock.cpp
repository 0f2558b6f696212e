/*
 * Waits by running Qt events for a bounded time, and holds the pointer to the clock that
 * AppClock() returns. ScopedClock objects swap that pointer and put the previous one back, so
 * nested ones must end in reverse order.
 */
#include "platform/clock.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace lum {

void SteadyClock::letEventsRunFor(Duration limit)
{
    QCoreApplication::processEvents();
    // Rounded up, so a remaining 0.2 ms becomes a 1 ms wait instead of an immediate return.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(limit).count();
    if (milliseconds <= 0)
        return;
    // The loop sleeps until an event or the timer arrives.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(milliseconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

Clock*& Current()
{
    static SteadyClock real;
    static Clock* current = &real;
    return current;
}

} // namespace

Clock& AppClock() { return *Current(); }

ScopedClock::ScopedClock(Clock& clock) : previous_(Current()) { Current() = &clock; }

ScopedClock::~ScopedClock() { Current() = previous_; }

} // namespace lum
