#include "shell/splash_sequence.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace lum {
namespace {

using namespace std::chrono_literals;
using Elapsed = SplashSequence::Elapsed;

TEST(SplashSequence, StateAtAGivenTime)
{
    const struct {
        Elapsed elapsed;
        int steps;
        int blocks;
        bool finished;
        Elapsed next;
    } cases[] = {
        {-1ms, 0, 0, false, 0ms},        {0ms, 1, 1, false, 200ms},       {199999999ns, 1, 1, false, 200ms},
        {200ms, 2, 2, false, 400ms},     {1800ms, 10, 10, false, 2000ms}, {1999ms, 10, 10, false, 2000ms},
        {2000ms, 11, 10, false, 2200ms}, {2999ms, 15, 10, false, 3000ms}, {3000ms, 16, 10, true, 3000ms},
        {1h, 16, 10, true, 3000ms},
    };
    for (const auto& c : cases) {
        const auto ms = std::chrono::duration<double, std::milli>(c.elapsed).count();
        EXPECT_EQ(SplashSequence::stepsDue(c.elapsed), c.steps) << ms;
        EXPECT_EQ(SplashSequence::blocksShown(c.elapsed), c.blocks) << ms;
        EXPECT_EQ(SplashSequence::isFinished(c.elapsed), c.finished) << ms;
        EXPECT_EQ(SplashSequence::nextStepDue(c.elapsed), c.next) << ms;
    }
}

// The window's loop: paint the blocks due, stop when finished, else wait for the next
// step. Wake-ups come late by `lateness`; no block may be skipped or shown early.
std::vector<Elapsed> BlockTimes(Elapsed lateness, Elapsed& end)
{
    std::vector<Elapsed> shownAt;
    Elapsed now = 0ms;
    for (;;) {
        while (static_cast<int>(shownAt.size()) < SplashSequence::blocksShown(now))
            shownAt.push_back(now);
        if (SplashSequence::isFinished(now))
            break;
        now = SplashSequence::nextStepDue(now) + lateness;
    }
    end = now;
    return shownAt;
}

TEST(SplashSequence, DrivesTheWindowLoop)
{
    Elapsed end{};
    EXPECT_EQ(BlockTimes(0ms, end),
              (std::vector<Elapsed>{0ms, 200ms, 400ms, 600ms, 800ms, 1000ms, 1200ms, 1400ms, 1600ms, 1800ms}));
    EXPECT_EQ(end, 3000ms);

    EXPECT_EQ(BlockTimes(7ms, end),
              (std::vector<Elapsed>{0ms, 207ms, 407ms, 607ms, 807ms, 1007ms, 1207ms, 1407ms, 1607ms, 1807ms}));
    EXPECT_EQ(end, 3007ms);

    // A wake-up that comes a whole step late shows the blocks it missed at once.
    const auto shown = BlockTimes(450ms, end);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[1], 650ms);
    EXPECT_EQ(shown[2], 650ms);
    EXPECT_EQ(shown[3], 650ms);
}

} // namespace
} // namespace lum
