#pragma once

namespace lum {

// Layouts are given in twips; the program maps them at a fixed 15 twips per logical pixel.
inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel; layout values are non-negative and mostly multiples of 15.
constexpr int TwipsToPixels(int twips)
{
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

} // namespace lum
