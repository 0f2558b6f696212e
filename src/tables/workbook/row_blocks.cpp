/*
 * Finds or makes the place for a row among a sheet's row blocks and keeps the blocks consistent
 * once a cell is put there. For a new cell, InsertCell asks BlockForRow for the block, adds the
 * cell, and if a block was inserted lets TakeInFollowingCells merge the one after it.
 * RenumberLeadingOther then corrects the row noted for leading non-cell records. The layout's
 * blocks and the CellRows list share one index, so adding or removing a block must be done in
 * both.
 */
#include "tables/workbook/row_blocks.hpp"

#include "tables/workbook/biff_records.hpp"

namespace lum {
namespace {

using namespace biff;

constexpr std::uint16_t kDefaultRowHeight = 255;
constexpr std::size_t kRowsPerBlock = 32;

std::uint32_t FirstRowOf(const LayoutBlock& block)
{
    if (!block.rows.empty())
        return block.rows.front().row;
    return block.cells.empty() ? 0 : block.cells.front().row;
}

// A new row is as high as the nearest row above it with a ROW record (the first row when
// none is above).
std::uint16_t RowHeightNear(const SheetLayout& layout, std::uint32_t row)
{
    std::uint16_t height = kDefaultRowHeight;
    bool found = false;
    // Relies on ROW records in ascending order, as each lower row replaces the one before: with
    // rows 3, 5 and 9, a new row 7 gets the height of row 5, and a new row 1 that of row 3.
    for (const LayoutBlock& block : layout.blocks)
        for (const LayoutRow& r : block.rows)
            if (r.record.size() >= kHeaderSize + 8 && (!found || r.row < row)) {
                height = ReadU16(r.record.data() + kHeaderSize + 6);
                found = true;
            }
    return height;
}

// The row that reading gives to records of other kinds at the start of a block (where a
// new cell is put among them depends on it): that of the last ROW or cell record before.
std::uint32_t RowReadBefore(const SheetLayout& layout, std::size_t blockIndex)
{
    for (std::size_t b = blockIndex; b-- > 0;) {
        const LayoutBlock& block = layout.blocks[b];
        if (!block.cells.empty())
            return block.cells.back().row;
        if (!block.rows.empty())
            return block.rows.back().row;
    }
    return 0;
}

} // namespace

std::vector<CellRows> CellRowsOf(const SheetLayout& layout)
{
    // A block without cell records keeps low above high and so covers no row.
    std::vector<CellRows> rows(layout.blocks.size());
    for (std::size_t b = 0; b < layout.blocks.size(); ++b)
        for (const LayoutCell& cell : layout.blocks[b].cells)
            if (cell.cell)
                rows[b].take(cell.row);
    return rows;
}

LayoutBlock& BlockForRow(SheetLayout& layout, std::uint32_t row, std::uint16_t column, LayoutRow*& rowRecord)
{
    rowRecord = nullptr;
    for (LayoutBlock& block : layout.blocks)
        for (LayoutRow& r : block.rows)
            if (r.row == row) {
                rowRecord = &r;
                return block;
            }
    bool anyRows = false;
    for (const LayoutBlock& block : layout.blocks)
        anyRows = anyRows || !block.rows.empty();
    // The check for blocks also guards front() below; a sheet without blocks goes on and gets a
    // new block with a ROW record.
    if (!anyRows && !layout.blocks.empty() && !layout.usesRows) {
        // A sheet without ROW records: the cell joins the block of the rows around it.
        LayoutBlock* target = &layout.blocks.front();
        for (LayoutBlock& block : layout.blocks)
            if (FirstRowOf(block) <= row)
                target = &block;
        return *target;
    }
    LayoutBlock* target = nullptr;
    // A row inside a block's span goes there even if the block is full, since a block of its own
    // would break the row order.
    for (LayoutBlock& block : layout.blocks)
        if (!block.rows.empty() && block.rows.front().row < row && row < block.rows.back().row)
            target = &block;
    for (LayoutBlock& block : layout.blocks) {
        if (target != nullptr)
            break;
        if (block.rows.empty() || block.rows.size() >= kRowsPerBlock)
            continue;
        // Rows 33 and 40 are both in group 1 (32 to 63), so row 50 may join them but row 64 may
        // not.
        const bool sameGroup = std::all_of(block.rows.begin(), block.rows.end(), [&](const LayoutRow& r) {
            return r.row / kRowsPerBlock == row / kRowsPerBlock;
        });
        if (sameGroup)
            target = &block;
    }
    if (target == nullptr) {
        auto at = std::find_if(layout.blocks.begin(), layout.blocks.end(),
                               [&](const LayoutBlock& b) { return FirstRowOf(b) > row; });
        if (at != layout.blocks.begin() && !std::prev(at)->hasDbCell && std::prev(at)->cells.empty()) {
            // ROW records right after rows without cells and DBCELL are read as one block.
            target = &*std::prev(at);
        } else {
            LayoutBlock block;
            block.hasDbCell = layout.usesDbCells;
            // Inserting can move the blocks, so references taken to them before the call no longer
            // hold.
            target = &*layout.blocks.insert(at, std::move(block));
        }
    }
    LayoutRow newRow{row,
                     NewRowRecord(row, column, static_cast<std::uint16_t>(column + 1), RowHeightNear(layout, row))};
    auto at = std::find_if(target->rows.begin(), target->rows.end(), [&](const LayoutRow& r) { return r.row > row; });
    rowRecord = &*target->rows.insert(at, std::move(newRow));
    return *target;
}

void TakeInFollowingCells(SheetLayout& layout, std::vector<CellRows>& cellRows, std::size_t blockIndex)
{
    LayoutBlock& block = layout.blocks[blockIndex];
    if (block.hasDbCell || blockIndex + 1 >= layout.blocks.size() || !layout.blocks[blockIndex + 1].rows.empty())
        return;
    LayoutBlock& next = layout.blocks[blockIndex + 1];
    for (LayoutCell& cell : next.cells) {
        // Non-cell records belong to the cell before them, so they are appended to it; with no
        // cell before, they stay an entry of their own.
        if (!cell.cell && !block.cells.empty()) {
            std::vector<std::uint8_t>& last = block.cells.back().records;
            last.insert(last.end(), cell.records.begin(), cell.records.end());
        } else {
            block.cells.push_back(std::move(cell));
        }
    }
    // The merged block now ends where the next one did, so it takes over that DBCELL state.
    block.hasDbCell = next.hasDbCell;
    block.dbCell = std::move(next.dbCell);
    const CellRows taken = cellRows[blockIndex + 1];
    // Taking the bounds of an empty range would stretch this block's range over every row.
    if (taken.low <= taken.high) {
        cellRows[blockIndex].take(taken.low);
        cellRows[blockIndex].take(taken.high);
    }
    layout.blocks.erase(layout.blocks.begin() + static_cast<std::ptrdiff_t>(blockIndex) + 1);
    cellRows.erase(cellRows.begin() + static_cast<std::ptrdiff_t>(blockIndex) + 1);
}

void RenumberLeadingOther(SheetLayout& layout, std::size_t blockIndex)
{
    // Callers also pass the index after the last block.
    if (blockIndex >= layout.blocks.size())
        return;
    LayoutBlock& block = layout.blocks[blockIndex];
    if (block.cells.empty() || block.cells.front().cell)
        return;
    block.cells.front().row = block.rows.empty() ? RowReadBefore(layout, blockIndex) : block.rows.back().row;
}

} // namespace lum
