/*
 * Derives every answer about the splash progress from StepsDue() and holds no state.
 */
#include "shell/splash_sequence.hpp"

#include <algorithm>

namespace lum {

int SplashSequence::StepsDue(Elapsed elapsed)
{
    if (elapsed < Elapsed::zero())
        return 0;
    // At 450 ms two intervals have passed, so three steps are due and the next falls due at 600
    // ms.
    const auto stepsPassed = elapsed / kStepInterval; // whole intervals, rounded down
    return static_cast<int>(std::min<decltype(stepsPassed)>(stepsPassed + 1, kStepCount));
}

int SplashSequence::BlocksShown(Elapsed elapsed) { return std::min(StepsDue(elapsed), kBlockCount); }

bool SplashSequence::IsFinished(Elapsed elapsed) { return StepsDue(elapsed) == kStepCount; }

SplashSequence::Elapsed SplashSequence::NextStepDue(Elapsed elapsed)
{
    return kStepInterval * std::min(StepsDue(elapsed), kStepCount - 1);
}

} // namespace lum
