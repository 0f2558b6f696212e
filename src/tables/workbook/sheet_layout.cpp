#include "tables/workbook/sheet_layout.hpp"

#include "tables/workbook/biff_records.hpp"

#include <algorithm>

namespace lum {
namespace {

using namespace biff;

bool BelongsToCell(std::uint16_t type)
{
    return type == rec::kString || type == rec::kShrFmla || type == rec::kArray || type == rec::kTable
           || type == rec::kContinue;
}

void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

struct Scanned {
    RecordHeader header;
    int depth = 0; // 1 = the sheet's own records
};

// The bytes JoinSheet makes, within a few: a new INDEX or DBCELL may differ in length.
std::size_t JoinedSize(const SheetLayout& layout)
{
    std::size_t total = layout.head.size() + layout.tail.size() + 1024;
    for (const LayoutBlock& b : layout.blocks) {
        for (const LayoutRow& row : b.rows)
            total += row.record.size();
        for (const LayoutCell& cell : b.cells)
            total += cell.records.size();
        total += 2 * kHeaderSize + 4 + 2 * b.rows.size() + b.dbCell.size() + 4;
    }
    return total;
}

// Every record of the sheet with its nesting depth (an embedded chart's records lie deeper).
std::vector<Scanned> ScanRecords(std::span<const std::uint8_t> sheet)
{
    std::vector<Scanned> records;
    RecordScanner scanner(sheet);
    RecordHeader h;
    int depth = 0;
    while (scanner.next(h)) {
        if (h.type == rec::kBof)
            ++depth;
        records.push_back({h, h.type == rec::kBof ? depth - 1 : depth});
        if (h.type == rec::kEof)
            --depth;
    }
    return records;
}

// The first and last record of the cell area (ROW, cell and DBCELL records and what
// belongs to the last cell); first == records.size() when the sheet has no cells.
struct CellArea {
    std::size_t first;
    std::size_t last;
};

CellArea FindCellArea(const std::vector<Scanned>& records)
{
    const auto inArea = [](const Scanned& r) {
        return r.depth == 1 && (r.header.type == rec::kRow || IsCellRecord(r.header.type));
    };
    std::size_t first = records.size(), last = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (inArea(records[i]) && first == records.size())
            first = i;
        if (first != records.size() && records[i].depth == 1
            && (inArea(records[i]) || records[i].header.type == rec::kDbCell))
            last = i;
    }
    // A formula's STRING, SHRFMLA, ... right after the last cell still belong to it.
    while (last + 1 < records.size() && records[last + 1].depth == 1 && BelongsToCell(records[last + 1].header.type))
        ++last;
    return {first, last};
}

// A sheet without cells: they will go after DIMENSIONS, else before WINDOW2, else
// before the EOF.
void SplitWithoutCells(std::span<const std::uint8_t> sheet, const std::vector<Scanned>& records, SheetLayout& layout)
{
    std::size_t split = records.empty() ? 0 : records.back().header.offset;
    bool found = false;
    for (const Scanned& r : records)
        if (r.depth == 1 && r.header.type == rec::kDimensions) {
            split = r.header.end();
            found = true;
            break;
        }
    for (std::size_t i = 0; !found && i < records.size(); ++i)
        if (records[i].depth == 1 && records[i].header.type == rec::kWindow2) {
            split = records[i].header.offset;
            found = true;
        }
    layout.head.assign(sheet.begin(), sheet.begin() + static_cast<std::ptrdiff_t>(split));
    layout.tail.assign(sheet.begin() + static_cast<std::ptrdiff_t>(split), sheet.end());
    layout.usesDbCells = FindRecord(layout.head, rec::kIndex).has_value();
    layout.usesRows = true;
}

// Sorts the records of the cell area into row blocks: a ROW after cells starts a block,
// a DBCELL ends one, and records of other kinds go with the cell before them.
class BlockSorter {
public:
    BlockSorter(std::span<const std::uint8_t> sheet, SheetLayout& layout) : sheet_(sheet), layout_(layout) {}

    void take(const Scanned& scanned)
    {
        const RecordHeader& r = scanned.header;
        const auto bytes = sheet_.subspan(r.offset, r.end() - r.offset);
        const std::uint8_t* body = sheet_.data() + r.bodyOffset();
        if (scanned.depth == 1 && r.type == rec::kRow && r.length >= 2) {
            if (block_ == nullptr || !block_->cells.empty())
                newBlock();
            layout_.usesRows = true;
            lastRow_ = ReadU16(body);
            block_->rows.push_back({lastRow_, {bytes.begin(), bytes.end()}});
        } else if (scanned.depth == 1 && r.type == rec::kDbCell) {
            LayoutBlock& b = currentBlock();
            b.hasDbCell = true;
            b.dbCell.assign(bytes.begin(), bytes.end());
            layout_.usesDbCells = true;
            block_ = nullptr;
        } else if (scanned.depth == 1 && IsCellRecord(r.type) && r.length >= 6) {
            LayoutBlock& b = currentBlock();
            LayoutCell cell;
            cell.row = lastRow_ = ReadU16(body);
            cell.firstColumn = cell.lastColumn = ReadU16(body + 2);
            if (r.type == rec::kMulRk || r.type == rec::kMulBlank) {
                const std::size_t count = (r.length - 6u) / (r.type == rec::kMulRk ? 6u : 2u);
                cell.lastColumn = static_cast<std::uint16_t>(cell.firstColumn + count - 1);
            }
            cell.records.assign(bytes.begin(), bytes.end());
            b.cells.push_back(std::move(cell));
        } else if (block_ != nullptr && !block_->cells.empty()) {
            Append(block_->cells.back().records, bytes);
        } else {
            LayoutBlock& b = currentBlock();
            LayoutCell other;
            other.row = lastRow_;
            other.cell = false;
            other.records.assign(bytes.begin(), bytes.end());
            b.cells.push_back(std::move(other));
        }
    }

private:
    LayoutBlock& newBlock()
    {
        layout_.blocks.emplace_back();
        block_ = &layout_.blocks.back();
        return *block_;
    }
    LayoutBlock& currentBlock() { return block_ != nullptr ? *block_ : newBlock(); }

    std::span<const std::uint8_t> sheet_;
    SheetLayout& layout_;
    LayoutBlock* block_ = nullptr;
    std::uint32_t lastRow_ = 0;
};

// The head, with the INDEX sized for dbCellCount DBCELL positions; returns where the
// INDEX record starts in out, if the head has one.
std::optional<std::size_t> AppendHead(std::vector<std::uint8_t>& out, const SheetLayout& layout,
                                      std::size_t dbCellCount, std::size_t arrayStart)
{
    const std::optional<std::size_t> index = FindRecord(layout.head, rec::kIndex);
    if (!index) {
        Append(out, layout.head);
        return std::nullopt;
    }
    const std::size_t oldLength = ReadU16(layout.head.data() + *index + 2);
    out.insert(out.end(), layout.head.begin(), layout.head.begin() + static_cast<std::ptrdiff_t>(*index));
    const std::size_t indexAt = out.size();
    std::vector<std::uint8_t> body(
        layout.head.begin() + static_cast<std::ptrdiff_t>(*index + kHeaderSize),
        layout.head.begin() + static_cast<std::ptrdiff_t>(*index + kHeaderSize + std::min(oldLength, arrayStart)));
    body.resize(arrayStart + 4 * dbCellCount, 0);
    AppendRecord(out, rec::kIndex, body);
    out.insert(out.end(), layout.head.begin() + static_cast<std::ptrdiff_t>(*index + kHeaderSize + oldLength),
               layout.head.end());
    return indexAt;
}

// Where each ROW record's first cell landed in out; seen tells which rows have one.
struct FirstCells {
    std::vector<std::size_t> at;
    std::vector<bool> seen;
};

// Appends the block's cells. A row's first cell marks the first of its ROW records not
// yet marked (a row has one, but a file may repeat it).
FirstCells AppendCells(std::vector<std::uint8_t>& out, const LayoutBlock& b)
{
    FirstCells first{std::vector<std::size_t>(b.rows.size(), 0), std::vector<bool>(b.rows.size(), false)};
    std::vector<std::pair<std::uint32_t, std::size_t>> rowsByNumber;
    rowsByNumber.reserve(b.rows.size());
    for (std::size_t i = 0; i < b.rows.size(); ++i)
        rowsByNumber.emplace_back(b.rows[i].row, i);
    std::sort(rowsByNumber.begin(), rowsByNumber.end());
    for (const LayoutCell& cell : b.cells) {
        if (cell.cell) {
            auto it = std::lower_bound(rowsByNumber.begin(), rowsByNumber.end(),
                                       std::pair<std::uint32_t, std::size_t>(cell.row, 0));
            while (it != rowsByNumber.end() && it->first == cell.row && first.seen[it->second])
                ++it;
            if (it != rowsByNumber.end() && it->first == cell.row) {
                first.seen[it->second] = true;
                first.at[it->second] = out.size();
            }
        }
        Append(out, cell.records);
    }
    return first;
}

// A DBCELL computed afresh for a block that starts at blockStart and whose DBCELL goes
// at the end of out.
void AppendNewDbCell(std::vector<std::uint8_t>& out, const LayoutBlock& b, std::size_t blockStart, FirstCells first)
{
    const std::size_t dbPos = out.size();
    // Rows without cells point where their cells would start: at the next row's cells.
    std::size_t next = dbPos;
    for (std::size_t i = b.rows.size(); i-- > 0;) {
        if (!first.seen[i])
            first.at[i] = next;
        next = first.at[i];
    }
    std::vector<std::uint8_t> body;
    ByteWriter w(body);
    w.u32(static_cast<std::uint32_t>(dbPos - blockStart));
    const std::size_t afterFirstRow = b.rows.empty() ? blockStart : blockStart + b.rows.front().record.size();
    std::size_t previous = afterFirstRow;
    for (std::size_t i = 0; i < b.rows.size(); ++i) {
        w.u16(static_cast<std::uint16_t>(first.at[i] - previous));
        previous = first.at[i];
    }
    AppendRecord(out, rec::kDbCell, body);
}

// Appends a row block; a DBCELL it carries is kept as read while the block is unchanged
// and its stream position joins dbCellPositions.
void AppendBlock(std::vector<std::uint8_t>& out, const LayoutBlock& b, std::uint32_t streamPosition,
                 std::vector<std::uint32_t>& dbCellPositions)
{
    const std::size_t blockStart = out.size();
    for (const LayoutRow& row : b.rows)
        Append(out, row.record);
    FirstCells first = AppendCells(out, b);
    if (!b.hasDbCell)
        return;
    dbCellPositions.push_back(static_cast<std::uint32_t>(streamPosition + out.size()));
    if (!b.changed && !b.dbCell.empty()) {
        Append(out, b.dbCell);
        return;
    }
    AppendNewDbCell(out, b, blockStart, std::move(first));
}

// Fills the INDEX at indexAt with the DBCELL positions, and its DEFCOLWIDTH position
// where the file gave one.
void FillIndex(std::vector<std::uint8_t>& out, std::size_t indexAt, const SheetLayout& layout, std::size_t arrayStart,
               const std::vector<std::uint32_t>& dbCellPositions, std::uint32_t streamPosition)
{
    std::uint8_t* body = out.data() + indexAt + kHeaderSize;
    for (std::size_t i = 0; i < dbCellPositions.size(); ++i)
        WriteU32(body + arrayStart + 4 * i, dbCellPositions[i]);
    const std::size_t defColField = layout.biff8 ? 12 : 8;
    if (ReadU32(body + defColField) != 0) {
        const std::optional<std::size_t> defCol = FindRecord(out, rec::kDefColWidth);
        WriteU32(body + defColField, defCol ? static_cast<std::uint32_t>(streamPosition + *defCol) : 0);
    }
}

} // namespace

std::optional<std::size_t> FindRecord(std::span<const std::uint8_t> records, std::uint16_t type)
{
    RecordScanner scanner(records);
    RecordHeader h;
    int depth = 0;
    while (scanner.next(h)) {
        if (h.type == type && depth <= 1)
            return h.offset;
        if (h.type == rec::kBof)
            ++depth;
        else if (h.type == rec::kEof)
            --depth;
    }
    return std::nullopt;
}

SheetLayout SplitSheet(std::span<const std::uint8_t> sheet, bool biff8)
{
    SheetLayout layout;
    layout.biff8 = biff8;
    const std::vector<Scanned> records = ScanRecords(sheet);
    const CellArea area = FindCellArea(records);
    if (area.first == records.size()) {
        SplitWithoutCells(sheet, records, layout);
        return layout;
    }
    const std::size_t areaStart = records[area.first].header.offset;
    const std::size_t areaEnd = records[area.last].header.end();
    layout.head.assign(sheet.begin(), sheet.begin() + static_cast<std::ptrdiff_t>(areaStart));
    layout.tail.assign(sheet.begin() + static_cast<std::ptrdiff_t>(areaEnd), sheet.end());

    BlockSorter sorter(sheet, layout);
    for (std::size_t i = area.first; i <= area.last; ++i)
        sorter.take(records[i]);
    if (!layout.usesDbCells)
        layout.usesDbCells = FindRecord(layout.head, rec::kIndex).has_value();
    return layout;
}

std::vector<std::uint8_t> NewRowRecord(std::uint32_t row, std::uint16_t firstColumn, std::uint16_t columnEnd,
                                       std::uint16_t rowHeight)
{
    std::vector<std::uint8_t> body;
    ByteWriter w(body);
    w.u16(static_cast<std::uint16_t>(row));
    w.u16(firstColumn);
    w.u16(columnEnd);
    w.u16(rowHeight);
    w.u16(0);      // reserved
    w.u16(0);      // reserved
    w.u16(0x0100); // flags: the bit every writer sets, no own format
    w.u16(0x000F); // the default cell XF
    std::vector<std::uint8_t> record;
    AppendRecord(record, rec::kRow, body);
    return record;
}

std::vector<std::uint8_t> JoinSheet(const SheetLayout& layout, std::uint32_t streamPosition)
{
    std::vector<std::uint8_t> out;
    out.reserve(JoinedSize(layout));

    std::size_t dbCellCount = 0;
    for (const LayoutBlock& b : layout.blocks)
        dbCellCount += b.hasDbCell ? 1 : 0;
    const std::size_t arrayStart = layout.biff8 ? 16 : 12;
    const std::optional<std::size_t> indexAt = AppendHead(out, layout, dbCellCount, arrayStart);

    std::vector<std::uint32_t> dbCellPositions;
    for (const LayoutBlock& b : layout.blocks)
        AppendBlock(out, b, streamPosition, dbCellPositions);
    Append(out, layout.tail);

    if (indexAt)
        FillIndex(out, *indexAt, layout, arrayStart, dbCellPositions, streamPosition);
    return out;
}

} // namespace lum
