#pragma once

namespace lum {

// A speed bar: milliseconds per step, left fast, right slow; its working range and steps.
// The timed run of the main window and the running text share it, so both feel alike.
struct PlaybackSpeedBar {
    static constexpr int kMin = 1;
    static constexpr int kMax = 5000;
    static constexpr int kSmallChange = 50;
    static constexpr int kLargeChange = 500;
};

} // namespace lum
