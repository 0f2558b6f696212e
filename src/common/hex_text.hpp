#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lum {

// A byte as two upper-case hex digits, "00" ... "FF".
std::string HexByteText(std::uint8_t byte);

// Upper-case hex digits without leading zeros and without prefix: 0 -> "0", 2047 -> "7FF".
std::string HexText(std::uint32_t value);

// The value of a hex digit of either case, 0 ... 15; -1 for any other character.
int HexDigitValue(char c);

// The value a code text stands for: blanks, tabs and line feeds anywhere are skipped,
// hex digits of either case are read from the left up to the first other character,
// and no digit gives 0. Up to four digits form a 16-bit signed number ("FFFF" -> -1),
// five to eight a 32-bit signed one. More digits read like eight digits when the value
// still fits 32 bits (leading zeros), and otherwise saturate to the largest 32-bit
// value: a column then lights fully and an EPROM run refuses the byte.
std::int32_t HexTextValue(std::string_view text);

} // namespace lum
