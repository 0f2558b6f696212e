#pragma once

#include "common/playback_speed_bar.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lum {

// The characters a timed run shows, first to last inclusive, 0 <= first <= last <= 255.
struct PlaybackSpan {
    std::int16_t first = 0;
    std::int16_t last = 0;
    friend bool operator==(PlaybackSpan, PlaybackSpan) = default;
};

// A character number typed as decimal text, rounded to the nearest whole number with
// halves to the even one: "1.5" -> 2, "2.5" -> 2, "12abc" -> 12. Nothing when the number
// does not fit 16 bits.
std::optional<std::int16_t> ReadCharacterNumber(std::string_view text);

// The span of the two texts, or nothing when it is refused: a number outside 16 bits,
// first < 0, last > 255, first > last, or a text that does not begin with a digit (so a
// leading blank or an empty text refuses).
std::optional<PlaybackSpan> ReadPlaybackSpan(std::string_view firstText, std::string_view lastText);

// The pause after each character of a run for the PlaybackDelay value (the speed bar's
// value): that many milliseconds, so the left end is fast. 0, the value before the bar
// has been moved, means no pause beyond the character's one repaint. Values outside
// 0 ... 5000 are taken as the nearest end.
std::chrono::milliseconds PlaybackPause(std::int32_t playbackDelay);

} // namespace lum
