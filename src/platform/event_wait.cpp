/*
 * Repeats the clock's wait with the time still left, since one wait may end before the deadline; a
 * deadline already reached runs no events.
 */
#include "platform/event_wait.hpp"

#include <QCoreApplication>

namespace lum {

void WaitUntil(Clock& clock, Clock::TimePoint deadline)
{
    for (auto now = clock.now(); now < deadline; now = clock.now())
        clock.letEventsRunFor(deadline - now);
}

void LetPendingEventsRun() { QCoreApplication::processEvents(); }

} // namespace lum
