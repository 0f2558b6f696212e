#pragma once

#include "convert/glyph_table.hpp"

#include <cstdint>
#include <vector>

namespace lum {

// What a font reader gives: the characters it found, and the character numbers
// (0 ... 255, ascending) the font has no glyph for, so the user can be told.
struct FontReadResult {
    GlyphTable glyphs;
    std::vector<std::uint8_t> codesWithoutGlyph;
};

} // namespace lum
