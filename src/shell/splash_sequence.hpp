#pragma once

#include <chrono>

namespace lum {

// The progress sequence of the splash window, as a function of the time elapsed since
// it began: step i (0 ... 15) falls due i x 200 ms after the start; steps 0 ... 9 each
// show one more progress block, the later steps only wait, and the sequence is over
// when step 15 falls due, 3000 ms after the start. The window waits for nextStepDue(),
// paints the blocks shown and stops once finished.
struct SplashSequence {
    using Elapsed = std::chrono::nanoseconds;

    static constexpr int kStepCount = 16;
    static constexpr int kBlockCount = 10;
    static constexpr std::chrono::milliseconds kStepInterval{200};
    static constexpr std::chrono::milliseconds kDuration = kStepInterval * (kStepCount - 1);

    // Steps already due: 0 before the start, 1 at the start, up to 16.
    static int stepsDue(Elapsed elapsed);
    // Blocks 0 ... blocksShown() - 1 are shown.
    static int blocksShown(Elapsed elapsed);
    static bool isFinished(Elapsed elapsed);
    // When the next step falls due, counted from the start; kDuration once finished.
    static Elapsed nextStepDue(Elapsed elapsed);
};

} // namespace lum
