#pragma once

#include <chrono>

namespace lum {

// Elapsed time for the program's waits: monotonic, never jumps back. Waiting goes
// through the clock too, so a test clock decides how much time a wait takes.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Lets pending window events run, waiting for more of them for at most `limit`.
    virtual void letEventsRunFor(Duration limit) = 0;
};

// The real clock; its waits sleep in the event loop instead of spinning.
class SteadyClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void letEventsRunFor(Duration limit) override;
};

// The program's clock: the real one unless a test has swapped in its own.
Clock& AppClock();

class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

} // namespace lum
