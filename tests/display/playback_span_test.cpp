/*
 * Checks how two texts are read as the first and last character of a playback, or refused, and how
 * a delay becomes a pause. A text is rounded to a whole number before its range is checked.
 */
#include "display/playback_span.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(ReadPlaybackSpan, AcceptedAndRefusedPairs)
{
    const std::optional<PlaybackSpan> refused;
    // Halves go to the even number, so "1.5" and "2.5" both start at 2 while "3.5" starts at 4.
    // "254.6" becomes 255 and passes.
    const struct {
        const char* first;
        const char* last;
        std::optional<PlaybackSpan> span;
    } cases[] = {
        {"0", "255", PlaybackSpan{0, 255}},
        {"10", "10", PlaybackSpan{10, 10}},
        {"1.5", "5", PlaybackSpan{2, 5}},
        {"2.5", "5", PlaybackSpan{2, 5}},
        {"3.5", "5", PlaybackSpan{4, 5}},
        {"12abc", "20", PlaybackSpan{12, 20}},
        {"0", "254.6", PlaybackSpan{0, 255}},
        {"5 ", "9", PlaybackSpan{5, 9}}, // only the first character must be a digit
        {"20", "10", refused},
        {"-1", "5", refused},
        {"0", "256", refused},
        {"0", "255.5", refused}, // rounds to 256
        {" 5", "9", refused},
        {"5", " 9", refused},
        {"5", "", refused},
        {"", "5", refused},
        {"+5", "9", refused},
        {"abc", "9", refused},
        {"99999", "5", refused}, // outside 16 bits: refused, not wrapped
        {"0", "65536", refused}, // would wrap to 0
        {"0", "1e400", refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadPlaybackSpan(c.first, c.last), c.span) << '"' << c.first << "\", \"" << c.last << '"';
}

// The pause is held between 0 and 5000 milliseconds: -3 gives 0 and 32767 gives 5000.
TEST(PlaybackPause, MillisecondsOfTheDelay)
{
    const struct {
        std::int32_t delay;
        long long pause;
    } cases[] = {
        {0, 0}, {1, 1}, {50, 50}, {5000, 5000}, {-3, 0}, {32767, 5000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaybackPause(c.delay).count(), c.pause) << c.delay;
}

} // namespace
} // namespace lum
