#pragma once

#include "platform/clock.hpp"

#include <functional>

namespace lum {

// A clock for tests: time moves only when the test moves it. A wait lets pending events
// run once, then calls the wait hook, which may advance the time; without a hook the
// wait takes exactly the time it was allowed.
class FakeClock : public Clock {
public:
    using WaitHook = std::function<void(FakeClock& clock, Duration limit)>;

    TimePoint now() const override { return now_; }
    void letEventsRunFor(Duration limit) override;

    void advance(Duration step) { now_ += step; }
    void setWaitHook(WaitHook hook) { onWait_ = std::move(hook); }
    int waits() const { return waits_; }

private:
    TimePoint now_{};
    WaitHook onWait_;
    int waits_ = 0;
};

} // namespace lum
