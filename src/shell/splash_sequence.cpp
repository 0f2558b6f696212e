/*
 * Derives every answer from stepsDue() and keeps no state, so a late caller simply catches up.
 */
#include "shell/splash_sequence.hpp"

#include <algorithm>

namespace lum {

int SplashSequence::stepsDue(Elapsed elapsed)
{
    if (elapsed < Elapsed::zero())
        return 0;
    const auto stepsPassed = elapsed / kStepInterval; // whole intervals, rounded down
    return static_cast<int>(std::min<decltype(stepsPassed)>(stepsPassed + 1, kStepCount));
}

int SplashSequence::blocksShown(Elapsed elapsed) { return std::min(stepsDue(elapsed), kBlockCount); }

bool SplashSequence::isFinished(Elapsed elapsed) { return stepsDue(elapsed) == kStepCount; }

SplashSequence::Elapsed SplashSequence::nextStepDue(Elapsed elapsed)
{
    // With n steps due, the next is step n: at 450 ms three are due, so the answer is 600 ms.
    return kStepInterval * std::min(stepsDue(elapsed), kStepCount - 1);
}

} // namespace lum
