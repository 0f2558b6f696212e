#pragma once

#include "common/character_code.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// One glyph of a font as a monochrome bitmap, rows top to bottom.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> dots; // width * height, row by row; non-zero is lit
    // Rows of the bitmap above the font's baseline; absent for fonts of whole character
    // cells (console fonts), whose cells already hold the room for descenders.
    std::optional<int> rowsAboveBaseline;
    // Columns from the pen position to the bitmap's first column.
    int leftBearing = 0;

    bool isLit(int column, int row) const { return dots[static_cast<std::size_t>(row * width + column)] != 0; }
};

// How a glyph that is not a whole 8 x 8 cell goes into the module's 8 x 8 cell.
struct GlyphPlacement {
    // The row the font's baseline lands on, counted from the bottom (0 ... 7): row 1
    // stands a 5 x 7 capital on row 1 and keeps row 0 for descenders, as in table "A".
    int baselineRow = 1;
    // The column a glyph with left bearing 0 starts in (0 ... 7); 1 keeps column 0 dark,
    // the gap between characters on the module, as in the delivered tables.
    int columnOffset = 1;
    // A glyph larger than 8 x 8 is refused unless the user agrees to lose what sticks out.
    bool cutOversized = false;
};

// Who a glyph is, for the messages: the file, the character it is meant for and, when
// the font says, its Unicode character.
struct GlyphIdentity {
    std::string_view fileName;
    int character = 0;
    std::optional<char32_t> codePoint;
};

// "Zeichen 196 (U+00C4 „Ä“)".
std::string GlyphLabel(const GlyphIdentity& glyph);

// Puts a glyph into the 8 x 8 cell. A glyph of exactly 8 x 8 is a whole cell and goes in
// as it is. A smaller one stands with its baseline on placement.baselineRow (a cell
// without baseline with its bottom row on row 0), starting in placement.columnOffset
// plus its left bearing; where that would push lit dots over an edge, it moves inward
// just so far that no dot is lost. A larger one throws ConvertError naming the glyph,
// or, with placement.cutOversized, is placed the same way and loses what sticks out.
// A placement out of range throws ConvertError too; dots that do not match the size
// are a programming error (std::invalid_argument).
CharacterCode PlaceGlyph(const GlyphBitmap& bitmap, const GlyphPlacement& placement, const GlyphIdentity& glyph);

} // namespace lum
