/*
 * Takes the records of a worksheet apart into the bytes before the cells, the row blocks and the
 * bytes after, and writes them out again around edited blocks. SplitSheet scans the records once
 * to find the area from the first ROW or cell record to the last, then groups that area into
 * blocks. JoinSheet goes the other way and needs the sheet's final stream position, because the
 * INDEX holds positions counted from the start of the stream. Code that alters a block between the
 * two calls must set its changed flag, or JoinSheet writes the DBCELL as it was read.
 */
#include "tables/workbook/sheet_layout.hpp"

#include "tables/workbook/biff_records.hpp"

#include <algorithm>

namespace lum {
namespace {

using namespace biff;

// SplitSheet uses this to stretch the cell area past the last cell: a formula's text left in the
// tail would be parted from its cell as soon as another cell is inserted behind it.
bool BelongsToCell(std::uint16_t type)
{
    return type == rec::String || type == rec::ShrFmla || type == rec::Array || type == rec::Table ||
           type == rec::Continue;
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
    // The sum only feeds reserve(), so a wrong guess costs a reallocation and nothing else.
    std::size_t total = layout.head.size() + layout.tail.size() + 1024;
    for (const LayoutBlock& b : layout.blocks) {
        for (const LayoutRow& row : b.rows)
            total += row.record.size();
        for (const LayoutCell& cell : b.cells)
            total += cell.records.size();
        // Room for both the DBCELL as read and a new one, since JoinSheet decides later which of
        // them it writes.
        total += 2 * HeaderSize + 4 + 2 * b.rows.size() + b.dbCell.size() + 4;
    }
    return total;
}

} // namespace

// Depths 0 and 1 both count as top level, so this works on bytes that start with the sheet's BOF
// as well as on a run without one. The result is an offset into the given span, not a stream
// position.
std::optional<std::size_t> FindRecord(std::span<const std::uint8_t> records, std::uint16_t type)
{
    RecordScanner scanner(records);
    RecordHeader h;
    int depth = 0;
    while (scanner.next(h)) {
        if (h.type == type && depth <= 1)
            return h.offset;
        if (h.type == rec::Bof)
            ++depth;
        else if (h.type == rec::Eof)
            --depth;
    }
    return std::nullopt;
}

SheetLayout SplitSheet(std::span<const std::uint8_t> sheet, bool biff8)
{
    SheetLayout layout;
    layout.biff8 = biff8;
    std::vector<Scanned> records;
    RecordScanner scanner(sheet);
    RecordHeader h;
    int depth = 0;
    while (scanner.next(h)) {
        if (h.type == rec::Bof)
            ++depth;
        // A BOF is stored with the depth around it and an EOF with the depth inside. The sheet's
        // own BOF thus has depth 0 and its EOF 1, while a chart's BOF has 1 and its EOF 2.
        records.push_back({h, h.type == rec::Bof ? depth - 1 : depth});
        if (h.type == rec::Eof)
            --depth;
    }
    const auto inArea = [](const Scanned& r) {
        return r.depth == 1 && (r.header.type == rec::Row || IsCellRecord(r.header.type));
    };
    // Both stay at records.size() until a ROW or cell record turns up, which marks a sheet without
    // cells. A DBCELL counts only once the area has begun; an earlier one stays in the head.
    std::size_t first = records.size(), last = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (inArea(records[i]) && first == records.size())
            first = i;
        if (first != records.size() && records[i].depth == 1 &&
            (inArea(records[i]) || records[i].header.type == rec::DbCell))
            last = i;
    }
    // A formula's STRING, SHRFMLA, ... right after the last cell still belong to it.
    while (last + 1 < records.size() && records[last + 1].depth == 1 && BelongsToCell(records[last + 1].header.type))
        ++last;
    if (first == records.size()) {
        // No cells yet: they go after DIMENSIONS, else before WINDOW2, else before the EOF.
        std::size_t split = records.empty() ? 0 : records.back().header.offset;
        bool found = false;
        for (const Scanned& r : records)
            if (r.depth == 1 && r.header.type == rec::Dimensions) {
                split = r.header.end();
                found = true;
                break;
            }
        for (std::size_t i = 0; !found && i < records.size(); ++i)
            if (records[i].depth == 1 && records[i].header.type == rec::Window2) {
                split = records[i].header.offset;
                found = true;
            }
        layout.head.assign(sheet.begin(), sheet.begin() + static_cast<std::ptrdiff_t>(split));
        layout.tail.assign(sheet.begin() + static_cast<std::ptrdiff_t>(split), sheet.end());
        // There is no DBCELL to go by here, so an INDEX in the head is the sign that the sheet
        // keeps them.
        layout.usesDbCells = FindRecord(layout.head, rec::Index).has_value();
        layout.usesRows = true;
        return layout;
    }
    const std::size_t areaStart = records[first].header.offset;
    const std::size_t areaEnd = records[last].header.end();
    layout.head.assign(sheet.begin(), sheet.begin() + static_cast<std::ptrdiff_t>(areaStart));
    layout.tail.assign(sheet.begin() + static_cast<std::ptrdiff_t>(areaEnd), sheet.end());

    // The open block, or null before the first one and after a DBCELL has closed one.
    // emplace_back() may move the earlier blocks, so the pointer is taken again with each new
    // block.
    LayoutBlock* block = nullptr;
    const auto newBlock = [&]() -> LayoutBlock& {
        layout.blocks.emplace_back();
        block = &layout.blocks.back();
        return *block;
    };
    // Records without a row number of their own get the row of the latest ROW or cell record.
    std::uint32_t lastRow = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const RecordHeader& r = records[i].header;
        const auto bytes = sheet.subspan(r.offset, r.end() - r.offset);
        const std::uint8_t* body = sheet.data() + r.bodyOffset();
        if (records[i].depth == 1 && r.type == rec::Row && r.length >= 2) {
            // ROW records stand before the cells of their block, so a ROW after cells opens the
            // next block even where no DBCELL closed the last one.
            if (block == nullptr || !block->cells.empty())
                newBlock();
            layout.usesRows = true;
            lastRow = ReadU16(body);
            block->rows.push_back({lastRow, {bytes.begin(), bytes.end()}});
        } else if (records[i].depth == 1 && r.type == rec::DbCell) {
            LayoutBlock& b = block != nullptr ? *block : newBlock();
            b.hasDbCell = true;
            b.dbCell.assign(bytes.begin(), bytes.end());
            layout.usesDbCells = true;
            block = nullptr;
        } else if (records[i].depth == 1 && IsCellRecord(r.type) && r.length >= 6) {
            LayoutBlock& b = block != nullptr ? *block : newBlock();
            LayoutCell cell;
            cell.row = lastRow = ReadU16(body);
            cell.firstColumn = cell.lastColumn = ReadU16(body + 2);
            if (r.type == rec::MulRk || r.type == rec::MulBlank) {
                // The count follows from the length: row, first and last column take 6 bytes, then
                // each RK item takes 6 and each blank 2. A MULRK of 24 bytes that starts at column
                // 2 has 3 cells and ends at column 4.
                const std::size_t count = (r.length - 6u) / (r.type == rec::MulRk ? 6u : 2u);
                cell.lastColumn = static_cast<std::uint16_t>(cell.firstColumn + count - 1);
            }
            cell.records.assign(bytes.begin(), bytes.end());
            b.cells.push_back(std::move(cell));
        } else if (block != nullptr && !block->cells.empty()) {
            // Whatever follows a cell travels with it, nested substreams included, so the file's
            // order survives an insertion between two cells.
            Append(block->cells.back().records, bytes);
        } else {
            LayoutBlock& b = block != nullptr ? *block : newBlock();
            LayoutCell other;
            other.row = lastRow;
            // Keeps JoinSheet from taking this entry for the first cell of its row.
            other.cell = false;
            other.records.assign(bytes.begin(), bytes.end());
            b.cells.push_back(std::move(other));
        }
    }
    if (!layout.usesDbCells)
        layout.usesDbCells = FindRecord(layout.head, rec::Index).has_value();
    return layout;
}

// The row is cut to 16 bits, so the caller must keep it at 65535 or below. The format wants the
// column after the last one as columnEnd: 5 for a row whose last cell is in column 4.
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
    AppendRecord(record, rec::Row, body);
    return record;
}

// The output grows in one pass of head, blocks and tail. The DBCELL positions are known only after
// that, so the INDEX first gets zeros in their place and is filled in at the end.
std::vector<std::uint8_t> JoinSheet(const SheetLayout& layout, std::uint32_t streamPosition)
{
    std::vector<std::uint8_t> out;
    out.reserve(JoinedSize(layout));

    // The head, with the INDEX sized for the blocks that carry a DBCELL.
    std::size_t dbCellCount = 0;
    for (const LayoutBlock& b : layout.blocks)
        dbCellCount += b.hasDbCell ? 1 : 0;
    // Size of the fixed INDEX fields before the array of DBCELL positions. With three such blocks
    // a BIFF8 body has 16 + 4 * 3 = 28 bytes.
    const std::size_t arrayStart = layout.biff8 ? 16 : 12;
    const std::optional<std::size_t> index = FindRecord(layout.head, rec::Index);
    std::optional<std::size_t> indexAt;
    if (index) {
        const std::size_t oldLength = ReadU16(layout.head.data() + *index + 2);
        out.insert(out.end(), layout.head.begin(), layout.head.begin() + static_cast<std::ptrdiff_t>(*index));
        indexAt = out.size();
        // Only the fixed fields are kept from the old body. An INDEX shorter than them is copied
        // as far as it goes, and resize() fills the rest with zeros.
        std::vector<std::uint8_t> body(layout.head.begin() + static_cast<std::ptrdiff_t>(*index + HeaderSize),
                                       layout.head.begin() +
                                           static_cast<std::ptrdiff_t>(*index + HeaderSize +
                                                                       std::min(oldLength, arrayStart)));
        body.resize(arrayStart + 4 * dbCellCount, 0);
        AppendRecord(out, rec::Index, body);
        out.insert(out.end(), layout.head.begin() + static_cast<std::ptrdiff_t>(*index + HeaderSize + oldLength),
                   layout.head.end());
    } else {
        Append(out, layout.head);
    }

    std::vector<std::uint32_t> dbCellPositions;
    for (const LayoutBlock& b : layout.blocks) {
        const std::size_t blockStart = out.size();
        for (const LayoutRow& row : b.rows)
            Append(out, row.record);
        // A row's first cell marks the first of its ROW records not yet marked (a row
        // has one, but a file may repeat it).
        std::vector<std::size_t> firstCell(b.rows.size(), 0);
        std::vector<bool> seen(b.rows.size(), false);
        std::vector<std::pair<std::uint32_t, std::size_t>> rowsByNumber;
        rowsByNumber.reserve(b.rows.size());
        for (std::size_t i = 0; i < b.rows.size(); ++i)
            rowsByNumber.emplace_back(b.rows[i].row, i);
        // Sorting the pairs keeps ROW records of the same number in file order and lets each cell
        // find its row by binary search.
        std::sort(rowsByNumber.begin(), rowsByNumber.end());
        for (const LayoutCell& cell : b.cells) {
            if (cell.cell) {
                auto it = std::lower_bound(rowsByNumber.begin(), rowsByNumber.end(),
                                           std::pair<std::uint32_t, std::size_t>(cell.row, 0));
                while (it != rowsByNumber.end() && it->first == cell.row && seen[it->second])
                    ++it;
                if (it != rowsByNumber.end() && it->first == cell.row) {
                    seen[it->second] = true;
                    firstCell[it->second] = out.size();
                }
            }
            Append(out, cell.records);
        }
        if (!b.hasDbCell)
            continue;
        const std::size_t dbPos = out.size();
        dbCellPositions.push_back(static_cast<std::uint32_t>(streamPosition + dbPos));
        // The offsets in a DBCELL are relative to places in its own block, so an unchanged one
        // stays right when the block moves; only its position in the INDEX is new.
        if (!b.changed && !b.dbCell.empty()) {
            Append(out, b.dbCell);
            continue;
        }
        // Rows without cells point where their cells would start: at the next row's cells.
        std::size_t next = dbPos;
        // Goes backwards, so that the start of the row below is already settled when a row without
        // cells takes it over. Such rows at the block's end get the position of the DBCELL.
        for (std::size_t i = b.rows.size(); i-- > 0;) {
            if (!seen[i])
                firstCell[i] = next;
            next = firstCell[i];
        }
        std::vector<std::uint8_t> body;
        ByteWriter w(body);
        w.u32(static_cast<std::uint32_t>(dbPos - blockStart));
        // The first offset counts from the end of the first ROW record, each later one from the
        // previous row's first cell. With the block at 100, two ROW records of 20 bytes, cells at
        // 140 and 168 and the DBCELL at 182, the body holds 82, 20 and 28.
        const std::size_t afterFirstRow = b.rows.empty() ? blockStart : blockStart + b.rows.front().record.size();
        std::size_t previous = afterFirstRow;
        for (std::size_t i = 0; i < b.rows.size(); ++i) {
            w.u16(static_cast<std::uint16_t>(firstCell[i] - previous));
            previous = firstCell[i];
        }
        AppendRecord(out, rec::DbCell, body);
    }
    Append(out, layout.tail);

    if (indexAt) {
        // Taken only now, because an earlier append could have moved the buffer.
        std::uint8_t* body = out.data() + *indexAt + HeaderSize;
        for (std::size_t i = 0; i < dbCellPositions.size(); ++i)
            WriteU32(body + arrayStart + 4 * i, dbCellPositions[i]);
        // The INDEX also points at DEFCOLWIDTH, where the file said where it is.
        const std::size_t defColField = layout.biff8 ? 12 : 8;
        // A zero field stays zero. Otherwise the record is looked up in the finished bytes, since
        // an INDEX of another length may have shifted it.
        if (ReadU32(body + defColField) != 0) {
            const std::optional<std::size_t> defCol = FindRecord(out, rec::DefColWidth);
            WriteU32(body + defColField, defCol ? static_cast<std::uint32_t>(streamPosition + *defCol) : 0);
        }
    }
    return out;
}

} // namespace lum
