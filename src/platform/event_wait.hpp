#pragma once

#include "platform/clock.hpp"

namespace lum {

// Lets window events run until `clock` has reached `deadline`, without spinning: the
// time in between is spent asleep in the event loop.
void WaitUntil(Clock& clock, Clock::TimePoint deadline);

// Lets the pending window events run once and returns (a yield).
void LetPendingEventsRun();

} // namespace lum
