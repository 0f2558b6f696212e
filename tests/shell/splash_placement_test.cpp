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

// The placement above, from what the window system reports.
TEST(SplashPosition, FollowsTheScreensOwnTwipsPerDevicePixel)
{
    const struct {
        double width, height, dpi, ratio;
        TwipsPosition position;
    } cases[] = {
        {1024, 768, 96, 1.0, {3795, 3360}},     // 15 twips a pixel: centred
        {1024, 819, 96, 1.25, {5715, 5280}},    // 1280 x 1024 at 120 dpi: 12 twips a pixel
        {1280, 1024, 120, 1.0, {5715, 5280}},   // the same without scaling
        {960, 540, 96, 2.0, {10515, 5700}},     // 1920 x 1080 at 192 dpi
    };
    for (const auto& c : cases) {
        const ScreenMetrics metrics = MetricsOfScreen(c.width, c.height, c.dpi, c.dpi, c.ratio);
        EXPECT_EQ(SplashPosition(metrics), c.position) << c.width << " at " << c.ratio;
    }
    EXPECT_EQ(SplashPosition(MetricsOfScreen(1024, 768, 0, 96, 1.0)), std::nullopt);
}

} // namespace
} // namespace lum
