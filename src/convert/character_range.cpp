/*
 * Parses a character range by splitting the text at its first dash and checking each half as a
 * decimal number; whatever fails ends in the same error, which quotes the whole text.
 */
#include "convert/character_range.hpp"

#include "convert/convert_error.hpp"

#include <charconv>

namespace lum {

namespace {

[[noreturn]] void Refuse(std::string_view text)
{
    throw ConvertError("Der Zeichenbereich „" + std::string(text)
                       + "“ ist ungültig: erwartet ist „erstes-letztes“ oder eine Zahl, "
                         "jeweils von 0 bis 255, das erste nicht größer als das letzte.");
}

std::uint8_t CharacterNumber(std::string_view digits, std::string_view whole)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects trailing characters: "10-20-30" fails because its second half is
    // "20-30". "-5" and "5-" fail on an empty half.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 255)
        Refuse(whole);
    return static_cast<std::uint8_t>(value);
}

} // namespace

CharacterRange CharacterRange::parse(std::string_view text)
{
    if (text == "all")
        return {};
    const std::size_t dash = text.find('-');
    CharacterRange range;
    range.first = CharacterNumber(text.substr(0, dash), text);
    // Without a dash, substr(0, npos) above took the whole text, so "65" gives 65 to 65.
    range.last = dash == std::string_view::npos ? range.first : CharacterNumber(text.substr(dash + 1), text);
    if (range.first > range.last)
        Refuse(text);
    return range;
}

} // namespace lum
