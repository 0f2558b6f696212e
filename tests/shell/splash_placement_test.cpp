#include "shell/splash_placement.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(SplashPosition, HalfTheScreenInFixedTwipsLessHalfTheWindow)
{
    const std::optional<TwipsPosition> none;
    const struct { ScreenMetrics screen; std::optional<TwipsPosition> position; } cases[] = {
        {{1024 * 15, 768 * 15, 15, 15}, TwipsPosition{3795, 3360}},   // centred
        {{1280 * 12, 1024 * 12, 12, 12}, TwipsPosition{5715, 5280}},  // off centre
        {{1920 * 15, 1080 * 15, 15, 15}, TwipsPosition{10515, 5700}},
        {{1280 * 12, 1024 * 15, 12, 15}, TwipsPosition{5715, 5280}},  // x and y apart
        {{2049, 1536, 2, 2}, TwipsPosition{3795, 3360}},              // 1024.5 pixels -> 1024
        {{2051, 1538, 2, 2}, TwipsPosition{3810, 3368}},              // 1025.5 -> 1026
        {{1025 * 15, 769 * 15, 15, 15}, TwipsPosition{3802, 3368}},   // half twips to even
        {{0, 0, 15, 15}, TwipsPosition{-3885, -2400}},
        {{1024 * 15, 768 * 15, 0, 15}, none},
        {{1024 * 15, 768 * 15, 15, -1}, none},
        {{40000 * 15, 768 * 15, 15, 15}, none},                       // beyond 16-bit pixels
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplashPosition(c.screen), c.position)
            << c.screen.widthTwips << " x " << c.screen.heightTwips << " at " << c.screen.twipsPerPixelX;
}

} // namespace
} // namespace lum
