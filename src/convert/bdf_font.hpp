#pragma once

#include "convert/glyph_table.hpp"

#include <string>

namespace lum {

struct BdfWriteOptions {
    // The font's family, as X11 and font editors list it; no hyphens (the XLFD name
    // separates its fields with them).
    std::string familyName = "LUM";
};

// An 8 x 8 BDF 2.1 font of the table's characters, for X11, bdf2psf, font editors and
// microcontroller font converters. Each glyph is a whole 8 x 8 cell, seven rows above
// the baseline and one below, and is encoded as the Unicode character its number stands
// for in Windows-1252 (the font's charset is ISO10646-1), named "uniXXXX". The default
// character is "?" where the table has it, else its first character. Throws
// ConvertError for a table without characters.
std::string WriteBdfFont(const GlyphTable& glyphs, const BdfWriteOptions& options);

} // namespace lum
