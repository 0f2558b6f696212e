/*
 * Builds a complete BDF font in one string: the header, the properties, then one block per glyph
 * in the table's order. The cell constants feed the header, the properties and each glyph's box,
 * so these agree as long as they are changed there and not in the text. RowBits turns the column
 * bytes of a character into the row bytes that BDF wants, and Hex writes them. The whole text is
 * returned at the end, and an empty table throws before anything is built.
 */
#include "convert/bdf_font.hpp"

#include "common/cp1252.hpp"
#include "convert/convert_error.hpp"

#include <cstdio>

namespace lum {

namespace {

constexpr int kCell = 8;
constexpr int kAscent = 7; // rows above the baseline; the bottom row is the descent
constexpr int kDescent = kCell - kAscent;
constexpr int kResolution = 75; // dots per inch, as X11's misc fonts
constexpr int kPointSize = 80;  // decipoints
// The advance in thousandths of the em: the pixel width over the point size at the resolution.
constexpr int kScalableWidth = kCell * 1000 * 72 * 10 / (kPointSize * kResolution);

// `digits` is a minimum width filled with zeros: Hex(0x41, 4) gives "0041" and Hex(0x7, 2) gives
// "07". A longer value is not cut.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Row `row` from the top of the cell: column 0 is the most significant bit.
unsigned RowBits(const CharacterCode& code, int row)
{
    // Each byte of the code is a column whose bit 7 is the top dot, so row 0 looks at bit 7 and
    // row 7 at bit 0. With code[0] = 0x01, the lowest dot of the left column, row 7 gives 0x80 and
    // the other rows get nothing from that column.
    unsigned bits = 0;
    for (int column = 0; column < kCell; ++column)
        if ((code[static_cast<std::size_t>(column)] >> (kCell - 1 - row)) & 1)
            bits |= 0x80u >> static_cast<unsigned>(column);
    return bits;
}

std::string Property(const char* name, const std::string& value) { return std::string(name) + ' ' + value + '\n'; }
std::string Quoted(const std::string& value) { return '"' + value + '"'; }

} // namespace

std::string WriteBdfFont(const GlyphTable& glyphs, const BdfWriteOptions& options)
{
    if (glyphs.empty())
        throw ConvertError("Eine BDF-Schrift braucht mindestens ein Zeichen.");
    // The table is ordered, so begin() is the lowest number. This is still a Windows-1252 number;
    // DEFAULT_CHAR below converts it to a code point, because it has to match an ENCODING line.
    const std::uint8_t defaultCharacter = glyphs.contains('?') ? std::uint8_t{'?'} : glyphs.begin()->first;
    const std::string size = std::to_string(kCell);

    std::string out = "STARTFONT 2.1\n";
    // The fields stand in the fixed order of an XLFD name and repeat the properties below, so a
    // change belongs in both places. The double hyphen after "Normal" is the empty additional
    // style. The average width counts tenths of a pixel: 80 for 8 pixels.
    out += "FONT -LUM-" + options.familyName + "-Medium-R-Normal--" + size + "-" + std::to_string(kPointSize) + "-"
           + std::to_string(kResolution) + "-" + std::to_string(kResolution) + "-C-" + std::to_string(kCell * 10)
           + "-ISO10646-1\n";
    out += "SIZE " + size + " " + std::to_string(kResolution) + " " + std::to_string(kResolution) + "\n";
    // The last number is the offset of the box's lower edge from the baseline: -1, one row below
    // it.
    out += "FONTBOUNDINGBOX " + size + " " + size + " 0 " + std::to_string(-kDescent) + "\n";
    // Kept in an array so that the count in STARTPROPERTIES follows the list when a property is
    // added or removed.
    const std::string properties[] = {
        Property("FOUNDRY", Quoted("LUM")),
        Property("FAMILY_NAME", Quoted(options.familyName)),
        Property("WEIGHT_NAME", Quoted("Medium")),
        Property("SLANT", Quoted("R")),
        Property("SETWIDTH_NAME", Quoted("Normal")),
        Property("ADD_STYLE_NAME", Quoted("")),
        Property("PIXEL_SIZE", size),
        Property("POINT_SIZE", std::to_string(kPointSize)),
        Property("RESOLUTION_X", std::to_string(kResolution)),
        Property("RESOLUTION_Y", std::to_string(kResolution)),
        Property("SPACING", Quoted("C")),
        Property("AVERAGE_WIDTH", std::to_string(kCell * 10)),
        Property("CHARSET_REGISTRY", Quoted("ISO10646")),
        Property("CHARSET_ENCODING", Quoted("1")),
        Property("FONT_ASCENT", std::to_string(kAscent)),
        Property("FONT_DESCENT", std::to_string(kDescent)),
        Property("DEFAULT_CHAR", std::to_string(Cp1252ToCodePoint(defaultCharacter))),
    };
    out += "STARTPROPERTIES " + std::to_string(std::size(properties)) + "\n";
    for (const std::string& property : properties)
        out += property;
    out += "ENDPROPERTIES\n";

    out += "CHARS " + std::to_string(glyphs.size()) + "\n";
    for (const auto& [number, code] : glyphs) {
        const char32_t codePoint = Cp1252ToCodePoint(number);
        out += "STARTCHAR uni" + Hex(codePoint, 4) + "\n";
        out += "ENCODING " + std::to_string(codePoint) + "\n";
        // 8 pixels at 75 dots per inch are 7.68 points, which is 0.96 of the 8 point size, hence
        // 960.
        out += "SWIDTH " + std::to_string(kScalableWidth) + " 0\n";
        out += "DWIDTH " + size + " 0\n";
        out += "BBX " + size + " " + size + " 0 " + std::to_string(-kDescent) + "\n";
        out += "BITMAP\n";
        // Rows go from the top down, and a width of 8 pixels fills exactly one byte, so each line
        // has two hex digits.
        for (int row = 0; row < kCell; ++row)
            out += Hex(RowBits(code, row), 2) + "\n";
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return out;
}

} // namespace lum
