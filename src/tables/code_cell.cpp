/*
 * Reads the text of a code cell as a byte and words the German messages about cells that hold
 * none. CodeCellByte() decides the value, CodeCellHoldsNoByte() whether the text begins with
 * something other than a hex digit.
 */
#include "tables/code_cell.hpp"

#include "common/hex_text.hpp"
#include "common/quoted.hpp"
#include "tables/character_table.hpp"

namespace lum {

std::optional<std::uint8_t> CodeCellByte(std::string_view text)
{
    // Nearly every code cell holds two hex digits: read without the general parse.
    if (text.size() == 2) {
        // "1F" gives 1 * 16 + 15 = 31. If either character is no hex digit, the general parse
        // below decides.
        const int high = HexDigitValue(text[0]), low = HexDigitValue(text[1]);
        if (high >= 0 && low >= 0)
            return static_cast<std::uint8_t>(high * 16 + low);
    }
    const std::int32_t value = HexTextValue(text);
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

bool CodeCellHoldsNoByte(std::string_view text)
{
    // The first character that is not a blank decides alone: "G1" gives true, " 1G" false.
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        return HexDigitValue(c) < 0;
    }
    // Reached with blanks alone or with nothing: " " gives true, the empty text false.
    return !text.empty();
}

std::string NoByteCellNotice(char letter, int character, int column, std::string_view text)
{
    return "Tabelle " + Quoted(std::string(1, letter)) + ", Zeichen " + std::to_string(character) + ", Spalte "
           + Quoted(CodeFieldName(column)) + ": Der Code " + QuotedStart(text, 24) + " ist kein Byte und zählt als 00.";
}

std::string CodeCellRefusal(char letter, int character, int column, std::string_view text)
{
    return "Tabelle " + Quoted(std::string(1, letter)) + ", Zeichen " + std::to_string(character) + ", Spalte "
           + Quoted(CodeFieldName(column)) + ": Der Code " + QuotedStart(text, 24) + " ist kein Byte (00 bis FF).";
}

} // namespace lum
