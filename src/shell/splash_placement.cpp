/*
 * Computes the splash position from plain numbers, with no call to the window system.
 * MetricsOfScreen() turns the logical readings into device pixels and twips, SplashPosition()
 * centres the window or returns nothing, and KeptOnScreen() then pulls the result into the usable
 * area. Intermediate products are 64 bits wide.
 */
#include "shell/splash_placement.hpp"

#include "common/number_text.hpp"
#include "common/twips.hpp"

#include <algorithm>
#include <cmath>

namespace lum {
namespace {

std::optional<int> PixelsOf(int twips, int twipsPerPixel)
{
    // MetricsOfScreen() reports 0 twips per pixel for a screen without a positive resolution; this
    // stops the division by it.
    if (twipsPerPixel <= 0)
        return std::nullopt;
    const auto rounded = RoundToInt16(static_cast<double>(twips) / twipsPerPixel);
    if (!rounded)
        return std::nullopt;
    return int{*rounded};
}

// Half of a whole number, a half going to the even neighbour.
long long HalfToEven(long long twice)
{
    // Also holds below zero, where below is the next lower whole number: 3 gives 2, 5 gives 2, -3
    // gives -2.
    const long long odd = twice & 1;
    const long long below = (twice - odd) / 2;
    if (odd == 0)
        return below;
    return below % 2 == 0 ? below : below + 1;
}

// (pixels / 2) * 15 - size / 2, worked out on doubled values so that nothing is lost.
int CentredEdge(int screenPixels, int windowSize)
{
    // 1024 pixels and a 7770 window: 15360 - 7770 = 7590, halved to 3795. A window wider than the
    // screen gives a negative edge.
    const long long twice = static_cast<long long>(screenPixels) * kTwipsPerPixel - windowSize;
    return static_cast<int>(HalfToEven(twice));
}

int TwipsPerDevicePixel(double logicalDpi, double devicePixelRatio)
{
    // 96 logical dpi at a ratio of 1.25 is 120 dpi, so 12 twips per pixel.
    const double dotsPerInch = logicalDpi * devicePixelRatio;
    return dotsPerInch > 0 ? static_cast<int>(std::lround(1440.0 / dotsPerInch)) : 0;
}

} // namespace

ScreenMetrics MetricsOfScreen(double logicalWidth, double logicalHeight, double logicalDpiX, double logicalDpiY,
                              double devicePixelRatio)
{
    ScreenMetrics metrics;
    metrics.twipsPerPixelX = TwipsPerDevicePixel(logicalDpiX, devicePixelRatio);
    metrics.twipsPerPixelY = TwipsPerDevicePixel(logicalDpiY, devicePixelRatio);
    const auto devicePixels = [devicePixelRatio](double logical) {
        return static_cast<long long>(std::llround(logical * devicePixelRatio));
    };
    // Kept in range for the conversion that follows, which refuses more than 16 bits.
    const auto twips = [](long long pixels, int perPixel) {
        return static_cast<int>(std::min<long long>(pixels * perPixel, 1LL << 30));
    };
    metrics.widthTwips = twips(devicePixels(logicalWidth), metrics.twipsPerPixelX);
    metrics.heightTwips = twips(devicePixels(logicalHeight), metrics.twipsPerPixelY);
    return metrics;
}

std::optional<TwipsPosition> SplashPosition(const ScreenMetrics& screen, int windowWidth, int windowHeight)
{
    const auto width = PixelsOf(screen.widthTwips, screen.twipsPerPixelX);
    const auto height = PixelsOf(screen.heightTwips, screen.twipsPerPixelY);
    if (!width || !height)
        return std::nullopt;
    return TwipsPosition{CentredEdge(*width, windowWidth), CentredEdge(*height, windowHeight)};
}

namespace {

int KeptWithin(int edge, int size, int areaStart, int areaSize)
{
    // The outer max lets the area's start win when the window is too large. With an area of 0 to
    // 12000 and a size of 7770, edge 5000 becomes 4230.
    return std::max(areaStart, std::min(edge, areaStart + areaSize - size));
}

} // namespace

TwipsPosition KeptOnScreen(TwipsPosition place, const ScreenArea& area, int windowWidth, int windowHeight)
{
    return {KeptWithin(place.left, windowWidth, area.left, area.width),
            KeptWithin(place.top, windowHeight, area.top, area.height)};
}

} // namespace lum
