#pragma once

#include "common/dot_grid.hpp"

#include <array>
#include <string>
#include <string_view>

namespace lum {

// The 64 LEDs of the display panel, lit or dark, numbered by DotIndex.
using DisplayGrid = DotGrid;

// The picture that eight column texts (column 0 first) light. Each text is read with
// HexTextValue; the column's dots are lit from the top down while the value still
// reaches their weight. So 0 ... 255 lights exactly the set bits, 255 and more the whole
// column, and 0 or less nothing.
DisplayGrid DisplayGridFromColumnTexts(const std::array<std::string, 8>& columnTexts);

// The hexadecimal caption of a character number given as decimal text: "65" -> "41",
// "5" -> "05", "" -> "00". Fractions round to the nearest whole number, halves to the
// even one. Negative numbers come out in two's complement, 16 bits wide while they fit
// 16 bits ("-1" -> "FFFF") and 32 bits wide beyond ("-40000" -> "FFFF63C0"); numbers
// outside the 32-bit range are taken as the nearest 32-bit value.
std::string CharacterNumberHexCaption(std::string_view characterNumberText);

} // namespace lum
