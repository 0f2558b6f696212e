#pragma once

#include "tables/workbook/workbook_stream.hpp"

#include <string>
#include <string_view>

namespace lum {

// Throws WorkbookError when the text cannot be written into the named sheet of this stream
// (row or column beyond the format, text too long). A stream without that sheet is fine.
void CheckCellWrite(const WorkbookStream& stream, const std::string& sheetName, std::size_t row,
                    std::size_t column, std::string_view utf8);

// Writes a text cell into the named sheet (if this stream has it): the cell's record is
// replaced or a new one inserted; ROW, DIMENSIONS, DBCELL and INDEX follow. Other
// substreams only move; assemble() fixes their offsets.
void WriteTextCell(WorkbookStream& stream, const std::string& sheetName, std::size_t row, std::size_t column,
                   std::string_view utf8);

} // namespace lum
