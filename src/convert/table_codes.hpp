#pragma once

#include "convert/character_range.hpp"
#include "convert/glyph_table.hpp"

#include <string>
#include <vector>

namespace lum {

class WorkbookStore;

// The characters of one table as they leave the program: each code cell read as the
// EPROM image reads it (an empty cell is 0). Throws ConvertError naming the table, the
// character and the column of the first cell that is not a byte, and the workbook's own
// errors for a missing sheet or field.
GlyphTable ReadTableCharacters(WorkbookStore& workbook, char letter, CharacterRange range = {});

// One German notice for each code cell of the table's characters in the range that
// holds no byte (CodeCellHoldsNoByte), in character and column order. Such a cell counts
// 0 in every export, which says so.
std::vector<std::string> NoByteCellNotices(WorkbookStore& workbook, char letter, CharacterRange range = {});

// The notices of an export as one text for a window's message line: the first few, one
// a line, then how many more there are. Empty when there are none.
std::string DescribeNoByteCells(const std::vector<std::string>& notices);

} // namespace lum
