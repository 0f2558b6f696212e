/*
 * Gives each character number a label in three steps: a table for 0 to 31, a switch for further
 * controls and blanks, and the Windows-1252 character itself for the rest.
 */
#include "convert/character_name.hpp"

#include "common/cp1252.hpp"
#include "common/utf8.hpp"

#include <array>

namespace lum {
namespace {

// clang-format off
constexpr std::array<const char*, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};
// clang-format on

} // namespace

std::string CharacterName(std::uint8_t number)
{
    // The number is the index, so the order of the array matters: 10 gives "LF", 31 gives "US".
    if (number < kControlNames.size())
        return kControlNames[number];
    switch (number) {
    case 0x20: return "SP";
    case 0x7F: return "DEL";
    // Windows-1252 leaves these five undefined; they stand for the C1 controls.
    case 0x81: return "HOP";
    case 0x8D: return "RI";
    case 0x8F: return "SS3";
    case 0x90: return "DCS";
    case 0x9D: return "OSC";
    case 0xA0: return "NBSP";
    case 0xAD: return "SHY";
    default: break;
    }
    // 0x80 becomes code point 0x20AC and then the three bytes of "€". The five undefined numbers
    // have returned above.
    const char32_t codePoint = Cp1252ToCodePoint(number);
    std::string name;
    AppendUtf8(name, codePoint);
    return name;
}

} // namespace lum
