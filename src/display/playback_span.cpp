/*
 * Decides whether two typed texts form a valid run and turns the speed value into a pause length.
 */
#include "display/playback_span.hpp"

#include "common/number_text.hpp"

#include <algorithm>

namespace lum {
namespace {

constexpr std::int16_t kLastCharacter = 255;

bool BeginsWithDigit(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

} // namespace

std::optional<std::int16_t> ReadCharacterNumber(std::string_view text) { return RoundToInt16(DecimalTextValue(text)); }

std::optional<PlaybackSpan> ReadPlaybackSpan(std::string_view firstText, std::string_view lastText)
{
    const auto first = ReadCharacterNumber(firstText);
    const auto last = ReadCharacterNumber(lastText);
    // Both results must hold a number before the range test dereferences them.
    if (!first || !last)
        return std::nullopt;
    // Three tests bound both ends, because first <= last carries 0 up to last and 255 down to
    // first.
    if (*first < 0 || *last > kLastCharacter || *first > *last)
        return std::nullopt;
    // The number reader also yields a value for texts such as an empty one, so the first character
    // is tested separately.
    if (!BeginsWithDigit(firstText) || !BeginsWithDigit(lastText))
        return std::nullopt;
    return PlaybackSpan{*first, *last};
}

std::chrono::milliseconds PlaybackPause(std::int32_t playbackDelay)
{
    return std::chrono::milliseconds{std::clamp(playbackDelay, std::int32_t{0}, std::int32_t{PlaybackSpeedBar::kMax})};
}

} // namespace lum
