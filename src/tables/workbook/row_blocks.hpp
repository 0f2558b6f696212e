#pragma once

#include "tables/workbook/sheet_layout.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// Where new rows and cells go among the row blocks of a sheet taken apart, so that the
// blocks stay as reading the written sheet again would group them: cells written at once
// then land where cells written one by one (each sheet read again) land.
namespace lum {

// The lowest and highest row of a block's cell records, so that a write looks only into
// the blocks that may hold its cell: one or two in any file a spreadsheet program wrote.
struct CellRows {
    std::uint32_t low = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t high = 0;
    bool covers(std::uint32_t row) const { return low <= row && row <= high; }
    void take(std::uint32_t row)
    {
        low = std::min(low, row);
        high = std::max(high, row);
    }
};

std::vector<CellRows> CellRowsOf(const SheetLayout& layout);

// The block that holds (or is to hold) the row, with its ROW record where the sheet uses
// them (rowRecord is null where it does not). May insert a block.
LayoutBlock& BlockForRow(SheetLayout& layout, std::uint32_t row, std::uint16_t column, LayoutRow*& rowRecord);

// After a new block got its cell: cells without ROW records after a block without DBCELL
// are read as part of it, so the block takes them in. cellRows follows the blocks.
void TakeInFollowingCells(SheetLayout& layout, std::vector<CellRows>& cellRows, std::size_t blockIndex);

// Records of other kinds at the start of a block read with the row of the last ROW or
// cell record before them, and where a new cell goes among them depends on it: the row
// noted for them follows a change of the block or of the one before.
void RenumberLeadingOther(SheetLayout& layout, std::size_t blockIndex);

} // namespace lum
