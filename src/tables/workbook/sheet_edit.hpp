#pragma once

#include "tables/workbook/workbook_stream.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lum {

// The named sheet of this stream (if it has it) with a text cell written: the cell's
// record replaced or a new one inserted; ROW, DIMENSIONS, DBCELL and INDEX follow. The
// stream itself is left alone, so that a caller can apply the writes of several streams
// together; other substreams only move, and assembleInto() fixes their offsets.
struct WrittenSheet {
    std::size_t substream;
    Substream sheet;
};
std::optional<WrittenSheet> WriteTextCell(const WorkbookStream& stream, const std::string& sheetName, std::size_t row,
                                          std::size_t column, std::string_view utf8);

// The same for many cells of one sheet at once: the sheet is taken apart and joined again
// once, whatever the number of cells; the cells are written in the order given (a cell
// given twice takes the last text).
struct CellText {
    std::size_t row;
    std::size_t column;
    std::string_view utf8;
};
std::optional<WrittenSheet> WriteTextCells(const WorkbookStream& stream, const std::string& sheetName,
                                           std::span<const CellText> cells);

// Throws WorkbookError when a text cannot be written into the named sheet of this stream
// (row or column beyond the format, text too long, not UTF-8), UnstorableText when the
// stream is BIFF5 and Windows-1252 lacks some of its characters; the first such cell of
// the given ones counts. A stream without that sheet is fine. Every cell write passes
// here first, so no character is ever replaced.
void CheckCellWrites(const WorkbookStream& stream, const std::string& sheetName, std::span<const CellText> cells);

} // namespace lum
