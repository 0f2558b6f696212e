/*
 * Counts the wait and runs pending events, then leaves the time to the hook or adds the full
 * limit.
 */
#include "platform/fake_clock.hpp"

#include <QCoreApplication>

namespace lum {

void FakeClock::letEventsRunFor(Duration limit)
{
    ++waits_;
    QCoreApplication::processEvents();
    if (onWait_)
        onWait_(*this, limit);
    else
        advance(limit);
}

} // namespace lum
