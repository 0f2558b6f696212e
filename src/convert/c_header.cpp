/*
 * Writes a glyph table as the text of a C header: a describing comment, the include guard, the
 * macros, a list of numbers if they have gaps, and the array itself. ExportedBytes turns each
 * character into the byte layout asked for, and LayoutText describes that layout in the comment,
 * so the two must change together. The array name is checked first, since it goes unescaped into
 * each identifier and macro. The order of the table decides the order of the rows and of the
 * number list.
 */
#include "convert/c_header.hpp"

#include "convert/c_header_parts.hpp"
#include "convert/character_name.hpp"
#include "convert/convert_error.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace lum {
namespace {

using Bytes = std::array<std::uint8_t, 8>;

// Bit n moves to bit 7 - n: 0x01 becomes 0x80 and 0x12 becomes 0x48.
std::uint8_t Reversed(std::uint8_t byte)
{
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (((byte >> bit) & 1) != 0)
            reversed = static_cast<std::uint8_t>(reversed | (0x80u >> bit));
    return reversed;
}

// The source has one byte per column with bit 0 at the bottom, which is the Columns layout as it
// stands. Rows needs the 8 x 8 dots transposed first: code[2] = 0x01, the bottom dot of column 2,
// becomes bit 0x20 of bytes[7].
Bytes ExportedBytes(const CharacterCode& code, const CHeaderOptions& options)
{
    Bytes bytes = code;
    if (options.layout == CHeaderLayout::Rows) {
        bytes = {};
        for (std::size_t row = 0; row < 8; ++row) // row 0 of the bytes is the top dot row
            for (std::size_t column = 0; column < 8; ++column)
                if (((code[column] >> (7 - row)) & 1) != 0)
                    bytes[row] = static_cast<std::uint8_t>(bytes[row] | (0x80u >> column));
    }
    // Comes after the transposition, so it reverses the bytes that are really written: in Rows,
    // bit 0 then becomes the left dot.
    if (options.reversedBits)
        std::transform(bytes.begin(), bytes.end(), bytes.begin(), Reversed);
    return bytes;
}

// Covers the four combinations of layout and bit order that ExportedBytes can produce; a reader of
// the header has no other account of the layout.
std::string LayoutText(const CHeaderOptions& options)
{
    const bool reversed = options.reversedBits;
    if (options.layout == CHeaderLayout::Rows)
        return reversed ? "die oberste Zeile zuerst, Bit 0 der linke Punkt"
                        : "die oberste Zeile zuerst, Bit 7 der linke Punkt";
    return reversed ? "Spalte 0 (links) zuerst, Bit 7 der untere Punkt"
                    : "Spalte 0 (links) zuerst, Bit 0 der untere Punkt";
}

std::string Hex(std::uint8_t byte) { return CHexByte(byte); }

std::string ByteList(const Bytes& bytes)
{
    std::string list;
    for (const std::uint8_t byte : bytes)
        list += (list.empty() ? "" : ", ") + Hex(byte);
    return list;
}

// Aligns the comments of the rows: 7 becomes "  7". A byte has at most three digits, so the
// subtraction cannot go below zero.
std::string PaddedNumber(std::uint8_t number)
{
    const std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), ' ') + digits;
}

} // namespace

std::string WriteCHeader(const GlyphTable& table, const CHeaderOptions& options)
{
    const std::string& name = options.arrayName;
    RequireArrayName(name);
    if (table.empty())
        throw ConvertError("Der C-Header braucht mindestens ein Zeichen; es ist keins gewählt.");

    const std::string upper = MacroName(name);
    const std::string count = std::to_string(table.size());
    const std::uint8_t first = table.begin()->first;
    const std::uint8_t last = std::prev(table.end())->first;
    // The numbers are distinct and ascending, so they have no gaps exactly when the span equals
    // the count: 65 to 70 spans 6, and a table of 5 in that span lacks one.
    const bool gaps = static_cast<std::size_t>(last - first) + 1 != table.size();
    const std::string progmem = options.progmem ? " PROGMEM" : "";

    std::string text;
    text += "/* " + name + ": " + count + " Zeichen einer 8 x 8-Punktmatrix, Nummer " + std::to_string(first) + " ("
            + Hex(first) + ") bis " + std::to_string(last) + " (" + Hex(last) + ").\n";
    text += " * Je Zeichen 8 Bytes: " + LayoutText(options) + ".\n";
    text += " * Geschrieben von LUM. */\n";
    text += "#ifndef " + upper + "_H\n#define " + upper + "_H\n\n#include <stdint.h>\n\n";
    // Must stand before the first array, which already uses the PROGMEM word.
    if (options.progmem)
        text += kProgmemSupport;
    text += "#define " + upper + "_FIRST " + std::to_string(first) + " /* " + Hex(first) + " */\n";
    text += "#define " + upper + "_LAST " + std::to_string(last) + " /* " + Hex(last) + " */\n";
    text += "#define " + upper + "_COUNT " + count + "\n\n";
    // Without gaps, row i belongs to number FIRST + i and needs no list. With gaps that sum is
    // wrong, so firmware has to look the number up here.
    if (gaps) {
        text += "/* Die Nummern haben Lücken: " + name + "_codes[i] ist die Nummer von " + name + "[i]. */\n";
        text += "static const uint8_t " + name + "_codes[" + count + "]" + progmem + " = {";
        bool firstCode = true;
        for (const auto& entry : table) {
            text += (firstCode ? "" : ", ") + Hex(entry.first);
            firstCode = false;
        }
        text += "};\n\n";
    }
    text += "static const uint8_t " + name + "[" + count + "][8]" + progmem + " = {\n";
    for (const auto& [number, code] : table)
        text += "    {" + ByteList(ExportedBytes(code, options)) + "}, /* " + PaddedNumber(number) + " " + Hex(number)
                + " " + CharacterName(number) + " */\n";
    text += "};\n\n#endif /* " + upper + "_H */\n";
    return text;
}

} // namespace lum
