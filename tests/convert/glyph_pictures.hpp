/*
 * Translates between glyphs drawn as text and the two forms that the converters use: GlyphBitmap,
 * stored row by row from the top, and CharacterCode, which holds one byte per column with bit 0 at
 * the bottom.
 */
#pragma once

#include "common/character_code.hpp"
#include "convert/glyph_bitmap.hpp"
#include "support/dot_picture.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lum::test {

// A glyph bitmap written as it looks, top row first, '#' lit.
inline GlyphBitmap BitmapOf(std::initializer_list<std::string_view> rows,
                            std::optional<int> rowsAboveBaseline = std::nullopt, int leftBearing = 0)
{
    GlyphBitmap bitmap;
    bitmap.height = static_cast<int>(rows.size());
    // The first row sets the width, so all rows must be equally long; without rows the bitmap is 0
    // x 0.
    bitmap.width = rows.size() ? static_cast<int>(rows.begin()->size()) : 0;
    for (std::string_view row : rows)
        for (char dot : row)
            bitmap.dots.push_back(dot == '#' ? 1 : 0);
    bitmap.rowsAboveBaseline = rowsAboveBaseline;
    bitmap.leftBearing = leftBearing;
    return bitmap;
}

inline CharacterCode CodeOf(const DotPicture& picture)
{
    CharacterCode code{};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (picture[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#')
                code[static_cast<std::size_t>(column)] |= static_cast<std::uint8_t>(1u << (7 - row));
    return code;
}

// The character as a grid, a line per row, so a failing comparison shows it.
inline std::string PictureOf(const CharacterCode& code)
{
    // The leading line break puts the grid on lines of its own in a failure message.
    std::string text = "\n";
    for (int row = 7; row >= 0; --row) {
        for (std::size_t column = 0; column < 8; ++column)
            text.push_back(((code[column] >> row) & 1) != 0 ? '#' : '.');
        text.push_back('\n');
    }
    return text;
}

} // namespace lum::test
