#pragma once

#include "convert/font_read_result.hpp"
#include "convert/glyph_bitmap.hpp"
#include "convert/glyph_table.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lum {

// Which glyph of a console font becomes which character.
enum class PsfMapping {
    Automatic,    // by the Unicode table when the font has one, else by glyph number
    GlyphNumber,  // glyph n is character n; of a 512-glyph font the first 256
    UnicodeTable, // through the font's Unicode table to the Windows-1252 code of each glyph
};

struct PsfReadOptions {
    // A glyph's place in a console font follows the console's code page, not Windows-1252:
    // only the Unicode table says which character it is.
    PsfMapping mapping = PsfMapping::Automatic;
    GlyphPlacement placement; // for glyphs that are not 8 x 8
};

struct PsfFontResult : FontReadResult {
    // How the glyphs were filed: GlyphNumber or UnicodeTable, never Automatic.
    PsfMapping mapping = PsfMapping::GlyphNumber;
};

// Reads a PSF1 or PSF2 console font, also gzip-compressed. With the Unicode table, a
// character the table maps to several glyphs takes the first; characters whose Unicode
// character is in no glyph's entry are listed in codesWithoutGlyph, as are, by glyph
// number, the numbers beyond the font's last glyph. Throws ConvertError naming the file
// and the place of the damage, and for UnicodeTable when the font has no table.
PsfFontResult ReadPsfFont(std::span<const std::uint8_t> bytes, const PsfReadOptions& options,
                          std::string_view fileName);

struct PsfWriteOptions {
    // Maps glyph n to the Unicode character of Windows-1252 code n, so that a console
    // showing Unicode text shows these glyphs.
    bool unicodeTable = true;
};

// An 8 x 8 PSF2 font of 256 glyphs, glyph n for character n; characters not in the
// table stay blank.
std::vector<std::uint8_t> WritePsf2(const GlyphTable& glyphs, const PsfWriteOptions& options);

} // namespace lum
