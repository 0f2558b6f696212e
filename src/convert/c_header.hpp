#pragma once

#include "convert/glyph_table.hpp"

#include <string>

namespace lum {

// How the eight bytes of a character are laid out for the display a firmware drives.
enum class CHeaderLayout {
    Columns, // the module's own: column 0 (leftmost) first, bit 0 the bottom dot
    Rows,    // row bytes: the top row first, bit 7 the leftmost dot
};

struct CHeaderOptions {
    std::string arrayName = "lum_font"; // a C identifier, else ConvertError
    CHeaderLayout layout = CHeaderLayout::Columns;
    bool reversedBits = false; // bit order of each byte reversed: bit 7 the bottom (or leftmost) dot
    bool progmem = false;      // the array in the flash of an AVR (PROGMEM)
};

// A C header for firmware: `static const uint8_t NAME[N][8]` with the N characters of
// the table in character order, a comment per character with its number (decimal and
// hex) and its Windows-1252 character, and NAME_FIRST, NAME_LAST and NAME_COUNT for
// indexing. Should the numbers have gaps, NAME_CODES[N] tells the number of each row.
// It compiles as C99 and later, with PROGMEM also on a host. Throws ConvertError for an
// empty table or a name that is no C identifier.
std::string WriteCHeader(const GlyphTable& table, const CHeaderOptions& options = {});

} // namespace lum
