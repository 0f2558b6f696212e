#include "platform/event_wait.hpp"
#include "platform/fake_clock.hpp"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

#include <sys/resource.h>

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

// CPU time of this thread only: other processes on a loaded machine lengthen the wait but
// add nothing to it. A spinning wait of 300 ms would burn all 300 ms on an idle machine.
std::chrono::microseconds ThreadCpuTime()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

TEST(WaitUntil, SleepsOnTheRealClockInsteadOfSpinning)
{
    SteadyClock clock;
    WaitUntil(clock, clock.now() + 1ms); // the event loop's first use costs on its own
    const auto cpuBefore = ThreadCpuTime();
    const auto start = clock.now();
    WaitUntil(clock, start + 300ms);
    const auto cpu = ThreadCpuTime() - cpuBefore;
    EXPECT_GE(clock.now() - start, 300ms);
    EXPECT_LT(cpu, 60ms) << "the wait took " << cpu.count() << " µs of CPU time";
}

} // namespace
} // namespace lum
