#pragma once

#include "convert/character_range.hpp"
#include "convert/glyph_table.hpp"

namespace lum {

class WorkbookStore;

// The characters of one table as they leave the program: each code cell read as the
// EPROM image reads it (an empty cell is 0). Throws ConvertError naming the table, the
// character and the column of the first cell that is not a byte, and the workbook's own
// errors for a missing sheet or field.
GlyphTable ReadTableCharacters(WorkbookStore& workbook, char letter, CharacterRange range = {});

} // namespace lum
