#pragma once

#include <cstdint>

namespace lum {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The entries of the 16-colour palette that the program sets at run time.
enum class QBColor : int { Black = 0, LightBlue = 9, LightGreen = 10, LightRed = 12, Yellow = 14 };

constexpr Rgb ToRgb(QBColor color)
{
    switch (color) {
    case QBColor::Black: return {0, 0, 0};
    case QBColor::LightBlue: return {0, 0, 255};
    case QBColor::LightGreen: return {0, 255, 0};
    case QBColor::LightRed: return {255, 0, 0};
    case QBColor::Yellow: return {255, 255, 0};
    }
    return {0, 0, 0};
}

// Design colours that are not palette entries.
inline constexpr Rgb kLightGrey{192, 192, 192};
inline constexpr Rgb kWhite{255, 255, 255};

} // namespace lum
