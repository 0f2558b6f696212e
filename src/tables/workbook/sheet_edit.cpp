#include "tables/workbook/sheet_edit.hpp"

#include "tables/workbook/biff_records.hpp"
#include "tables/workbook/biff_text.hpp"
#include "tables/workbook/row_blocks.hpp"
#include "tables/workbook/sheet_layout.hpp"

#include "common/cp1252.hpp"
#include "common/quoted.hpp"
#include "common/utf8.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace lum {
namespace {

using namespace biff;

constexpr std::uint16_t kDefaultXf = 15;

std::optional<std::size_t> FindWorksheet(const WorkbookStream& wb, const std::string& name)
{
    for (std::size_t index : wb.sheets)
        if (wb.substreams[index].name == name)
            return index;
    return std::nullopt;
}

std::vector<std::uint8_t> LabelBody(bool biff8, std::uint32_t row, std::uint16_t column, std::uint16_t xf,
                                    std::string_view utf8)
{
    std::vector<std::uint8_t> body;
    body.reserve(9 + 2 * utf8.size());
    ByteWriter w(body);
    w.u16(static_cast<std::uint16_t>(row));
    w.u16(column);
    w.u16(xf);
    if (biff8)
        AppendUnicodeString(body, utf8);
    else
        Append8BitString(body, utf8);
    return body;
}

struct Record {
    std::uint16_t type;
    std::span<const std::uint8_t> bytes; // header and body
    const std::uint8_t* body() const { return bytes.data() + kHeaderSize; }
    std::size_t length() const { return bytes.size() - kHeaderSize; }
};

std::vector<Record> RecordsOf(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Record> records;
    RecordScanner scanner(bytes);
    RecordHeader h;
    while (scanner.next(h))
        records.push_back({h.type, std::span<const std::uint8_t>(bytes).subspan(h.offset, h.end() - h.offset)});
    return records;
}

std::uint16_t XfOf(const Record& cell, std::uint16_t firstColumn, std::size_t column)
{
    const std::size_t item = column - firstColumn;
    if (cell.type == rec::kMulRk)
        return ReadU16(cell.body() + 4 + 6 * item);
    if (cell.type == rec::kMulBlank)
        return ReadU16(cell.body() + 4 + 2 * item);
    return ReadU16(cell.body() + 4);
}

// Items begin ... end - 1 of a MULRK or MULBLANK as one record (RK or BLANK when single).
void AppendMulPart(std::vector<std::uint8_t>& out, const Record& mul, std::uint32_t row, std::uint16_t firstColumn,
                   std::size_t begin, std::size_t end)
{
    if (begin >= end)
        return;
    const std::size_t first = begin, last = end - 1;
    const bool rk = mul.type == rec::kMulRk;
    const std::size_t itemSize = rk ? 6 : 2;
    const std::uint8_t* items = mul.body() + 4;
    std::vector<std::uint8_t> body;
    ByteWriter w(body);
    w.u16(static_cast<std::uint16_t>(row));
    w.u16(static_cast<std::uint16_t>(firstColumn + first));
    if (first == last) {
        w.bytes({items + itemSize * first, itemSize});
        AppendRecord(out, rk ? rec::kRk : rec::kBlank, body);
        return;
    }
    w.bytes({items + itemSize * first, itemSize * (last - first + 1)});
    w.u16(static_cast<std::uint16_t>(firstColumn + last));
    AppendRecord(out, mul.type, body);
}

// The records a replaced cell leaves behind: not its STRING result, but shared formula,
// array and table records that other cells may still need.
void AppendKeptRecords(std::vector<std::uint8_t>& out, const std::vector<Record>& records)
{
    bool keep = true;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i].type != rec::kContinue)
            keep = records[i].type != rec::kString;
        if (keep)
            out.insert(out.end(), records[i].bytes.begin(), records[i].bytes.end());
    }
}

// The XF of a cell that has no record: the row's format, else its column's, else the default.
std::uint16_t XfOfNewCell(const SheetLayout& layout, const LayoutRow* row, std::size_t column)
{
    if (row != nullptr && row->record.size() >= kHeaderSize + 16) {
        const std::uint8_t* body = row->record.data() + kHeaderSize;
        if (ReadU16(body + 12) & 0x0080)
            return static_cast<std::uint16_t>(ReadU16(body + 14) & 0x0FFF);
    }
    for (const Record& r : RecordsOf(layout.head))
        if (r.type == rec::kColInfo && r.length() >= 8 && ReadU16(r.body()) <= column
            && column <= ReadU16(r.body() + 2))
            return ReadU16(r.body() + 6);
    return kDefaultXf;
}

void Widen(std::uint8_t* lowField, std::uint8_t* endField, bool wide, std::uint32_t low, std::uint32_t end, bool empty)
{
    const auto read = [&](const std::uint8_t* p) { return wide ? ReadU32(p) : ReadU16(p); };
    const auto write = [&](std::uint8_t* p, std::uint32_t v) {
        if (wide)
            WriteU32(p, v);
        else
            WriteU16(p, static_cast<std::uint16_t>(v));
    };
    write(lowField, empty ? low : std::min(read(lowField), low));
    write(endField, empty ? end : std::max(read(endField), end));
}

// The ROW record takes in a written cell's column.
void WidenRow(LayoutRow* row, std::uint16_t c)
{
    if (row != nullptr && row->record.size() >= kHeaderSize + 6) {
        std::uint8_t* body = row->record.data() + kHeaderSize;
        Widen(body + 2, body + 4, false, c, c + 1u, ReadU16(body + 2) >= ReadU16(body + 4));
    }
}

// The rows and columns that written cells cover, for DIMENSIONS and INDEX.
struct WrittenArea {
    std::uint32_t firstRow = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t rowEnd = 0;
    std::uint16_t firstColumn = std::numeric_limits<std::uint16_t>::max();
    std::uint32_t columnEnd = 0;
    bool empty() const { return rowEnd == 0; }
    void take(std::uint32_t r, std::uint16_t c)
    {
        firstRow = std::min(firstRow, r);
        rowEnd = std::max(rowEnd, r + 1);
        firstColumn = std::min(firstColumn, c);
        columnEnd = std::max(columnEnd, c + 1u);
    }
};

// DIMENSIONS and INDEX take in the written cells; widening is the same whether done for
// each cell or once for the area they cover.
void WidenSheet(SheetLayout& layout, const WrittenArea& area)
{
    if (area.empty())
        return;
    const bool biff8 = layout.biff8;
    if (const auto dim = FindRecord(layout.head, rec::kDimensions)) {
        std::uint8_t* body = layout.head.data() + *dim + kHeaderSize;
        const std::size_t length = ReadU16(layout.head.data() + *dim + 2);
        if (length >= (biff8 ? 12u : 8u)) {
            std::uint8_t* columns = body + (biff8 ? 8 : 4);
            const bool empty = (biff8 ? ReadU32(body) >= ReadU32(body + 4) : ReadU16(body) >= ReadU16(body + 2))
                               || ReadU16(columns) >= ReadU16(columns + 2);
            Widen(body, body + (biff8 ? 4 : 2), biff8, area.firstRow, area.rowEnd, empty);
            Widen(columns, columns + 2, false, area.firstColumn, area.columnEnd, empty);
        }
    }
    if (const auto index = FindRecord(layout.head, rec::kIndex)) {
        // An INDEX too short for its row fields gets them (zero, that is empty) now, as
        // the sheet's join would give them, so that this first write is taken in too.
        const std::size_t fields = biff8 ? 16 : 12;
        if (const std::size_t length = ReadU16(layout.head.data() + *index + 2); length < fields) {
            const auto end = static_cast<std::ptrdiff_t>(*index + kHeaderSize + length);
            layout.head.insert(layout.head.begin() + end, fields - length, 0);
            WriteU16(layout.head.data() + *index + 2, static_cast<std::uint16_t>(fields));
        }
        std::uint8_t* body = layout.head.data() + *index + kHeaderSize;
        const std::size_t length = ReadU16(layout.head.data() + *index + 2);
        if (length >= (biff8 ? 12u : 8u)) {
            const bool empty = biff8 ? ReadU32(body + 4) >= ReadU32(body + 8) : ReadU16(body + 4) >= ReadU16(body + 6);
            Widen(body + 4, body + (biff8 ? 8 : 6), biff8, area.firstRow, area.rowEnd, empty);
        }
    }
}

// "D66": the column letters and the row number as a spreadsheet program shows them.
std::string CellName(std::size_t row, std::size_t column)
{
    std::string letters;
    for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

// The characters of a text that Windows-1252 has no code for, each once.
std::vector<char32_t> CharactersWithoutCp1252Code(std::string_view utf8)
{
    std::vector<char32_t> missing;
    for (const char32_t c : Utf8CodePoints(utf8))
        if (!CodePointToCp1252(c) && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    return missing;
}

bool IsWellFormedUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();)
        if (!DecodeUtf8(text, pos))
            return false;
    return true;
}

std::uint32_t PositionOf(const WorkbookStream& wb, std::size_t substream)
{
    std::size_t position = wb.globals.size();
    for (std::size_t i = 0; i < substream; ++i)
        position += wb.substreams[i].bytes().size() + wb.substreams[i].trailer.size();
    return static_cast<std::uint32_t>(position);
}

} // namespace

void CheckCellWrites(const WorkbookStream& stream, const std::string& sheetName, std::span<const CellText> cells)
{
    if (!FindWorksheet(stream, sheetName))
        return;
    const std::size_t maxRow = stream.biff8 ? 65535 : 16383;
    const auto refuse = [&](const std::string& why) {
        throw WorkbookError(WorkbookError::Kind::WriteFailed, stream.fileName,
                            "In die Arbeitsmappe " + Quoted(stream.fileName) + " lässt sich nicht schreiben: " + why
                                + " (Tabelle " + Quoted(sheetName) + ").",
                            sheetName);
    };
    for (const auto& [row, column, utf8] : cells) {
        if (row > maxRow || column > 255)
            refuse("Die Zelle liegt außerhalb der Tabelle");
        // ASCII (every code a table holds) is UTF-8 and has the same codes in Windows-1252.
        const bool ascii =
            std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii && !IsWellFormedUtf8(utf8))
            refuse("Der Text ist kein gültiger UTF-8-Text");
        // BIFF8 texts are Unicode and hold every character; BIFF5 texts are 8-bit in
        // Windows-1252, and a character without a code there would be lost.
        if (!ascii && !stream.biff8) {
            std::vector<char32_t> missing = CharactersWithoutCp1252Code(utf8);
            if (!missing.empty())
                throw UnstorableText(stream.fileName, sheetName, std::move(missing), "Zelle " + CellName(row, column));
        }
        // A LABEL body is its 6 bytes, a count, a flag in BIFF8, and at most two bytes for
        // each byte of UTF-8: short texts fit without building it.
        const std::size_t maxBody = stream.biff8 ? kMaxBodyBiff8 : kMaxBodyBiff5;
        if (9 + 2 * utf8.size() > maxBody && LabelBody(stream.biff8, 0, 0, 0, utf8).size() > maxBody)
            refuse("Der Text ist zu lang für eine Zelle");
    }
}

namespace {

LayoutRow* RowRecordOf(LayoutBlock& block, std::uint32_t r)
{
    LayoutRow* rowRecord = nullptr;
    for (LayoutRow& rr : block.rows)
        if (rr.row == r)
            rowRecord = &rr;
    return rowRecord;
}

// A cell held in one record that is no MULRK or MULBLANK, with nothing after it: the
// common case, in which its LABEL leaves nothing else to keep.
bool IsLoneCellRecord(const std::vector<std::uint8_t>& records)
{
    if (records.size() < kHeaderSize + 6 || records.size() != kHeaderSize + ReadU16(records.data() + 2))
        return false;
    const std::uint16_t type = ReadU16(records.data());
    return type != rec::kMulRk && type != rec::kMulBlank;
}

// The LABEL of the cell written over its lone record, keeping the record's XF; the same
// bytes as a LABEL built on its own, without new buffers.
void PutLabelInPlace(bool biff8, std::vector<std::uint8_t>& records, std::uint32_t r, std::uint16_t c,
                     std::string_view utf8)
{
    const std::uint16_t xf = ReadU16(records.data() + kHeaderSize + 4);
    records.resize(kHeaderSize);
    ByteWriter w(records);
    w.u16(static_cast<std::uint16_t>(r));
    w.u16(c);
    w.u16(xf);
    if (biff8)
        AppendUnicodeString(records, utf8);
    else
        Append8BitString(records, utf8);
    WriteU16(records.data(), rec::kLabel);
    WriteU16(records.data() + 2, static_cast<std::uint16_t>(records.size() - kHeaderSize));
}

// The cell's record in the block replaced by a LABEL; a MULRK or MULBLANK run is split
// into cells of their own around it. Returns the row's ROW record, if the block has one.
LayoutRow* ReplaceCell(const WorkbookStream& stream, LayoutBlock& block, std::size_t cellIndex, std::uint32_t r,
                       std::uint16_t c, std::string_view utf8, bool& cellsMoved)
{
    LayoutCell& old = block.cells[cellIndex];
    cellsMoved = false;
    if (IsLoneCellRecord(old.records)) {
        PutLabelInPlace(stream.biff8, old.records, r, c, utf8);
        return RowRecordOf(block, r);
    }
    cellsMoved = true;
    const std::vector<Record> records = RecordsOf(old.records);
    const Record& cell = records.front();
    std::vector<std::uint8_t> replacement;
    const bool mul = cell.type == rec::kMulRk || cell.type == rec::kMulBlank;
    if (mul)
        AppendMulPart(replacement, cell, r, old.firstColumn, 0, c - old.firstColumn);
    AppendRecord(replacement, rec::kLabel, LabelBody(stream.biff8, r, c, XfOf(cell, old.firstColumn, c), utf8));
    if (mul)
        AppendMulPart(replacement, cell, r, old.firstColumn, c - old.firstColumn + 1u,
                      old.lastColumn - old.firstColumn + 1u);
    AppendKeptRecords(replacement, records);
    if (mul) {
        // The run is split: its parts become cells of their own, so that later writes
        // into the same row find each column where it is.
        std::vector<LayoutCell> parts;
        for (const Record& part : RecordsOf(replacement)) {
            if (!IsCellRecord(part.type)) {
                parts.back().records.insert(parts.back().records.end(), part.bytes.begin(), part.bytes.end());
                continue;
            }
            LayoutCell piece;
            piece.row = r;
            piece.firstColumn = ReadU16(part.body() + 2);
            piece.lastColumn = piece.firstColumn;
            if (part.type == rec::kMulRk || part.type == rec::kMulBlank)
                piece.lastColumn = static_cast<std::uint16_t>(
                    piece.firstColumn + (part.length() - 6u) / (part.type == rec::kMulRk ? 6u : 2u) - 1u);
            piece.records.assign(part.bytes.begin(), part.bytes.end());
            parts.push_back(std::move(piece));
        }
        block.cells.erase(block.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex));
        block.cells.insert(block.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex), parts.begin(), parts.end());
    } else {
        old.records = std::move(replacement);
    }
    return RowRecordOf(block, r);
}

// A new LABEL in the block for its row (a new block or ROW record where needed), in
// row and column order. Returns the block.
LayoutBlock& InsertCell(const WorkbookStream& stream, SheetLayout& layout, std::vector<CellRows>& cellRows,
                        std::uint32_t r, std::uint16_t c, std::string_view utf8, LayoutRow*& rowRecord)
{
    const std::size_t blocksBefore = layout.blocks.size();
    LayoutBlock& block = BlockForRow(layout, r, c, rowRecord);
    const auto blockIndex = static_cast<std::size_t>(&block - layout.blocks.data());
    if (layout.blocks.size() != blocksBefore)
        cellRows.insert(cellRows.begin() + static_cast<std::ptrdiff_t>(blockIndex), CellRows{});
    cellRows[blockIndex].take(r);
    LayoutCell cell;
    cell.row = r;
    cell.firstColumn = cell.lastColumn = c;
    AppendRecord(cell.records, rec::kLabel, LabelBody(stream.biff8, r, c, XfOfNewCell(layout, rowRecord, c), utf8));
    auto at = std::find_if(block.cells.begin(), block.cells.end(), [&](const LayoutCell& other) {
        return other.row > r || (other.row == r && other.firstColumn > c);
    });
    // Records of other kinds right after the new cell belong to it now, as they would
    // when the sheet is read again; so the next write places its cell as it would then.
    auto others = at;
    while (others != block.cells.end() && !others->cell) {
        cell.records.insert(cell.records.end(), others->records.begin(), others->records.end());
        ++others;
    }
    at = block.cells.erase(at, others);
    block.cells.insert(at, std::move(cell));
    if (layout.blocks.size() != blocksBefore)
        TakeInFollowingCells(layout, cellRows, blockIndex);
    return block;
}

// Where the cell records of each row stand in a block, made when a write first looks
// into the block and kept while the blocks and their lists of cells stay as they are: a
// write then looks at its row's cells, not at the whole block's.
class CellFinder {
public:
    // The blocks or a block's list of cells changed.
    void forget() { rowsOfBlocks_.clear(); }

    // The block and index of the cell's record. The last record of the cell counts when
    // there are several, as when reading: the search goes backwards from the last block
    // and stops at the first it finds.
    std::optional<std::pair<std::size_t, std::size_t>>
    find(const SheetLayout& layout, const std::vector<CellRows>& cellRows, std::uint32_t r, std::uint16_t c)
    {
        rowsOfBlocks_.resize(layout.blocks.size());
        for (std::size_t b = layout.blocks.size(); b-- > 0;) {
            if (!cellRows[b].covers(r))
                continue;
            const std::vector<LayoutCell>& cells = layout.blocks[b].cells;
            const std::vector<RowCell>& rows = rowsOf(b, cells);
            const auto [first, end] = std::equal_range(rows.begin(), rows.end(), RowCell{r, 0}, rowBefore);
            for (auto at = end; at != first;) {
                const LayoutCell& cell = cells[(--at)->index];
                if (cell.firstColumn <= c && c <= cell.lastColumn)
                    return std::make_pair(b, at->index);
            }
        }
        return std::nullopt;
    }

private:
    struct RowCell {
        std::uint32_t row;
        std::size_t index;
    };
    static bool rowBefore(const RowCell& a, const RowCell& b) { return a.row < b.row; }

    // The block's cell records ordered by row, each row's in block order.
    const std::vector<RowCell>& rowsOf(std::size_t block, const std::vector<LayoutCell>& cells)
    {
        std::optional<std::vector<RowCell>>& rows = rowsOfBlocks_[block];
        if (!rows) {
            rows.emplace();
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i].cell)
                    rows->push_back({cells[i].row, i});
            std::stable_sort(rows->begin(), rows->end(), rowBefore);
        }
        return *rows;
    }

    std::vector<std::optional<std::vector<RowCell>>> rowsOfBlocks_;
};

// One text cell into the layout of a sheet: the cell's record replaced or a new one
// inserted, its ROW widened. cellRows follows the blocks, and finder is told of changes.
void PutTextCell(const WorkbookStream& stream, SheetLayout& layout, std::vector<CellRows>& cellRows, CellFinder& finder,
                 std::size_t row, std::size_t column, std::string_view utf8)
{
    const auto r = static_cast<std::uint32_t>(row);
    const auto c = static_cast<std::uint16_t>(column);

    LayoutBlock* block = nullptr;
    LayoutRow* rowRecord = nullptr;
    if (const auto found = finder.find(layout, cellRows, r, c)) {
        block = &layout.blocks[found->first];
        bool cellsMoved = false;
        rowRecord = ReplaceCell(stream, *block, found->second, r, c, utf8, cellsMoved);
        if (cellsMoved)
            finder.forget();
    } else {
        block = &InsertCell(stream, layout, cellRows, r, c, utf8, rowRecord);
        finder.forget();
    }
    block->changed = true;
    WidenRow(rowRecord, c);
    const auto blockIndex = static_cast<std::size_t>(block - layout.blocks.data());
    RenumberLeadingOther(layout, blockIndex);
    RenumberLeadingOther(layout, blockIndex + 1);
}

} // namespace

std::optional<WrittenSheet> WriteTextCells(const WorkbookStream& stream, const std::string& sheetName,
                                           std::span<const CellText> cells)
{
    const std::optional<std::size_t> found = FindWorksheet(stream, sheetName);
    if (!found)
        return std::nullopt;
    WrittenSheet written{*found, stream.substreams[*found]};
    Substream& sheet = written.sheet;
    SheetLayout layout = SplitSheet(sheet.bytes(), stream.biff8);
    std::vector<CellRows> cellRows = CellRowsOf(layout);
    CellFinder finder;
    const std::uint32_t position = PositionOf(stream, *found);
    WrittenArea area;
    for (const CellText& cell : cells) {
        const bool firstCell = layout.blocks.empty();
        PutTextCell(stream, layout, cellRows, finder, cell.row, cell.column, cell.utf8);
        area.take(static_cast<std::uint32_t>(cell.row), static_cast<std::uint16_t>(cell.column));
        if (firstCell) {
            // Where the cells of a sheet end is found when reading it: the first cell of a
            // sheet without any is read again, so that the next ones land as they would then.
            layout = SplitSheet(JoinSheet(layout, position), stream.biff8);
            cellRows = CellRowsOf(layout);
            finder.forget();
        }
    }
    WidenSheet(layout, area);
    sheet.replaceBytes(JoinSheet(layout, position));
    sheet.basePosition = position;
    IndexSubstream(stream, sheet, position);
    return written;
}

std::optional<WrittenSheet> WriteTextCell(const WorkbookStream& stream, const std::string& sheetName, std::size_t row,
                                          std::size_t column, std::string_view utf8)
{
    const CellText cell{row, column, utf8};
    return WriteTextCells(stream, sheetName, std::span<const CellText>(&cell, 1));
}

} // namespace lum
