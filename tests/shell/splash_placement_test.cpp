#include "shell/splash_placement.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(SplashPosition, HalfTheScreenInFixedTwipsLessHalfTheWindow)
{
    const std::optional<TwipsPosition> none;
    const struct {
        ScreenMetrics screen;
        std::optional<TwipsPosition> position;
    } cases[] = {
        {{1024 * 15, 768 * 15, 15, 15}, TwipsPosition{3795, 3360}},  // centred
        {{1280 * 12, 1024 * 12, 12, 12}, TwipsPosition{5715, 5280}}, // off centre
        {{1920 * 15, 1080 * 15, 15, 15}, TwipsPosition{10515, 5700}},
        {{1280 * 12, 1024 * 15, 12, 15}, TwipsPosition{5715, 5280}}, // x and y apart
        {{2049, 1536, 2, 2}, TwipsPosition{3795, 3360}},             // 1024.5 pixels -> 1024
        {{2051, 1538, 2, 2}, TwipsPosition{3810, 3368}},             // 1025.5 -> 1026
        {{1025 * 15, 769 * 15, 15, 15}, TwipsPosition{3802, 3368}},  // half twips to even
        {{0, 0, 15, 15}, TwipsPosition{-3885, -2400}},
        {{1024 * 15, 768 * 15, 0, 15}, none},
        {{1024 * 15, 768 * 15, 15, -1}, none},
        {{40000 * 15, 768 * 15, 15, 15}, none}, // beyond 16-bit pixels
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
        {1024, 768, 96, 1.0, {3795, 3360}},   // 15 twips a pixel: centred
        {1024, 819, 96, 1.25, {5715, 5280}},  // 1280 x 1024 at 120 dpi: 12 twips a pixel
        {1280, 1024, 120, 1.0, {5715, 5280}}, // the same without scaling
        {960, 540, 96, 2.0, {10515, 5700}},   // 1920 x 1080 at 192 dpi
    };
    for (const auto& c : cases) {
        const ScreenMetrics metrics = MetricsOfScreen(c.width, c.height, c.dpi, c.dpi, c.ratio);
        EXPECT_EQ(SplashPosition(metrics), c.position) << c.width << " at " << c.ratio;
    }
    EXPECT_EQ(SplashPosition(MetricsOfScreen(1024, 768, 0, 96, 1.0)), std::nullopt);
}

// The rule's place where the window fits; otherwise moved just enough. 1280 x 1024 at
// 200 %: the rule reads 1280 device pixels of 8 twips and puts the window at 5715, 5280,
// past the right and bottom edges of a screen 640 x 512 logical pixels (9600 x 7680
// twips) large.
TEST(SplashPosition, IsKeptWhollyOnTheScreen)
{
    const ScreenArea doubleScale{0, 0, 640 * 15, 512 * 15};
    const struct {
        const char* what;
        TwipsPosition rule;
        ScreenArea area;
        TwipsPosition kept;
    } cases[] = {
        {"fits: unchanged", {5715, 5280}, {0, 0, 1280 * 15, 1024 * 15}, {5715, 5280}},
        {"fits exactly at the corner", {9600 - 7770, 7680 - 4800}, doubleScale, {9600 - 7770, 7680 - 4800}},
        {"past right and bottom", {5715, 5280}, doubleScale, {9600 - 7770, 7680 - 4800}},
        {"past left and top", {-3885, -2400}, doubleScale, {0, 0}},
        {"a second screen to the right", {100, 300}, {19200, 0, 9600, 7680}, {19200, 300}},
        {"larger than the screen", {5000, 5000}, {0, 0, 6000, 4000}, {0, 0}},
    };
    for (const auto& c : cases) {
        const TwipsPosition kept = KeptOnScreen(c.rule, c.area);
        EXPECT_EQ(kept, c.kept) << c.what << ": " << kept.left << ", " << kept.top;
    }
}

} // namespace
} // namespace lum
