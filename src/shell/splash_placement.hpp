#pragma once

#include <optional>

namespace lum {

inline constexpr int kSplashWidth = 7770;  // twips
inline constexpr int kSplashHeight = 4800; // twips

struct ScreenMetrics {
    int widthTwips = 0;
    int heightTwips = 0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
};

// The screen as the placement measures it: its size in device pixels and the twips of
// one device pixel (1440 / the screen's dots per inch). The windows are laid out in
// device-independent pixels: at 120 dpi a screen reads 96 logical dpi at a ratio of
// 1.25 device pixels per logical one, so a 1280 x 1024 screen reads 1024 x 819.2.
ScreenMetrics MetricsOfScreen(double logicalWidth, double logicalHeight, double logicalDpiX, double logicalDpiY,
                              double devicePixelRatio);

struct TwipsPosition {
    int left = 0;
    int top = 0;
    friend bool operator==(TwipsPosition, TwipsPosition) = default;
};

// Where the splash window goes. The screen's size in pixels (rounded, halves to even,
// 16 bits) is halved and multiplied by the fixed 15 twips per pixel, less half the window:
// centred exactly at 15 twips per pixel, off centre at any other ratio. An odd pixel count
// gives a half twip, which rounds to the even twip. Nothing when the screen reports no
// usable size (twips per pixel not positive, or more pixels than 16 bits hold): the
// window then keeps the platform's placement.
std::optional<TwipsPosition> SplashPosition(const ScreenMetrics& screen, int windowWidth = kSplashWidth,
                                            int windowHeight = kSplashHeight);

// The part of the screen a window may cover, in twips of the windows' own coordinates.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The position moved just enough for the window to lie wholly on the area: where the
// rule above puts it on the screen, it stays. Off the area by the rule's fixed 15
// twips per pixel at another ratio (a scaled screen), it moves back to the nearer
// edge; a window larger than the area keeps its top left corner on it.
TwipsPosition KeptOnScreen(TwipsPosition place, const ScreenArea& area, int windowWidth = kSplashWidth,
                           int windowHeight = kSplashHeight);

} // namespace lum
