#pragma once

#include "tables/workbook/workbook_stream.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace lum {

// Scans one substream starting at bytes[0] (its BOF) up to its own EOF, records its cells
// in sheet.cells (sorted, with the row index) and returns the offset just past the EOF.
// expectedSize (the bytes up to the next substream) only sizes the index. Throws
// WorkbookError (Damaged) with positions counted from streamPosition.
std::size_t ScanSubstream(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes, Substream& sheet,
                          std::uint64_t streamPosition, std::size_t expectedSize);

} // namespace lum
