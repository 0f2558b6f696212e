#include "platform/event_wait.hpp"
#include "platform/fake_clock.hpp"

#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

namespace lum {
namespace {

using namespace std::chrono_literals;

TEST(WaitUntil, ReturnsAtTheDeadlineOfTheFakeClock)
{
    FakeClock clock;
    const auto t0 = clock.now();
    WaitUntil(clock, t0 + 200ms);
    EXPECT_EQ(clock.now(), t0 + 200ms);

    // A test that advances in steps sees every check; the wait ends at the first one
    // at or past the deadline.
    clock.setWaitHook([](FakeClock& c, Clock::Duration) { c.advance(30ms); });
    const auto t1 = clock.now();
    const int waitsBefore = clock.waits();
    WaitUntil(clock, t1 + 200ms);
    EXPECT_EQ(clock.now(), t1 + 210ms);
    EXPECT_EQ(clock.waits() - waitsBefore, 7);

    // A deadline already passed does not wait.
    WaitUntil(clock, t1);
    EXPECT_EQ(clock.now(), t1 + 210ms);
}

TEST(WaitUntil, LetsPendingEventsRun)
{
    FakeClock clock;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitUntil(clock, clock.now() + 1ms);
    EXPECT_TRUE(ran);

    ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    LetPendingEventsRun();
    EXPECT_TRUE(ran);
}

TEST(WaitUntil, SleepsOnTheRealClockInsteadOfSpinning)
{
    SteadyClock clock;
    const std::clock_t cpuBefore = std::clock();
    const auto start = clock.now();
    WaitUntil(clock, start + 150ms);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_GE(clock.now() - start, 150ms);
    EXPECT_LT(cpuSeconds, 0.075);
}

} // namespace
} // namespace lum
