#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A worksheet substream taken apart for editing: the records before its cells, its row
// blocks (ROW records, cell records, DBCELL) and the records after. Joining it back
// recomputes the changed blocks' DBCELL and the INDEX.
namespace lum {

struct LayoutRow {
    std::uint32_t row = 0;
    std::vector<std::uint8_t> record; // the whole ROW record
};

// A cell record with the records that belong to it (a FORMULA's STRING, SHRFMLA, ...),
// or records of other kinds found among the cells (cell == false).
struct LayoutCell {
    std::uint32_t row = 0;
    std::uint16_t firstColumn = 0;
    std::uint16_t lastColumn = 0;
    bool cell = true;
    std::vector<std::uint8_t> records;
};

struct LayoutBlock {
    std::vector<LayoutRow> rows;
    std::vector<LayoutCell> cells;
    bool hasDbCell = false;
    std::vector<std::uint8_t> dbCell; // the block's DBCELL as read; recomputed once changed
    bool changed = false;
};

struct SheetLayout {
    bool biff8 = false;
    std::vector<std::uint8_t> head;
    std::vector<LayoutBlock> blocks;
    std::vector<std::uint8_t> tail;
    bool usesRows = false;
    bool usesDbCells = false;
};

// The records of a valid substream (IndexSubstream accepted it).
SheetLayout SplitSheet(std::span<const std::uint8_t> sheet, bool biff8);

// The substream bytes for a sheet that starts at streamPosition.
std::vector<std::uint8_t> JoinSheet(const SheetLayout& layout, std::uint32_t streamPosition);

// A ROW record for a row without one; rowHeight is the height field (twips).
std::vector<std::uint8_t> NewRowRecord(std::uint32_t row, std::uint16_t firstColumn, std::uint16_t columnEnd,
                                       std::uint16_t rowHeight);

// The first record of the given type in a run of records at their top level, if any.
std::optional<std::size_t> FindRecord(std::span<const std::uint8_t> records, std::uint16_t type);

} // namespace lum
