#pragma once

namespace lum {

// Counts a handler as running for as long as it lives, however the handler ends. A
// control uses the count to refuse the user's input that would run it inside itself.
class HandlerRun {
public:
    explicit HandlerRun(int& depth) : depth_(depth) { ++depth_; }
    ~HandlerRun() { --depth_; }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;

private:
    int& depth_;
};

} // namespace lum
