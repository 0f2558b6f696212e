#include "tables/workbook/substream_scan.hpp"

#include "tables/workbook/biff_text.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace lum {
namespace {

using namespace biff;

constexpr int kMaxNesting = 16;

bool CellBefore(const CellRef& a, const CellRef& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; }

// The common case, made quick: an ASCII text of a LABEL that needs no decoding. BIFF5
// keeps 8-bit characters after a 2-byte count; BIFF8 adds an option byte (0 = 8-bit).
bool AsciiInline(const std::uint8_t* body, std::size_t length, CellRef& cell, bool biff8)
{
    // Row, column, XF and character count take 8 bytes, and BIFF8 adds the option byte.
    const std::size_t start = biff8 ? 9 : 8;
    if (length < start || (biff8 && body[8] != 0))
        return false;
    const std::size_t count = ReadU16(body + 6);
    // The text goes on in a CONTINUE record or is cut off; checkText() finds out which.
    if (length - start < count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (body[start + i] >= 0x80)
            return false;
    cell.source = CellSource::Ascii;
    // Still counted from the record's body; readCell() adds the body's offset. For this source
    // valuePos holds the character count, not a position.
    cell.value = static_cast<std::uint32_t>(start);
    cell.valuePos = static_cast<std::uint16_t>(count);
    return true;
}

} // namespace

CellDecoder::CellDecoder(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes,
                         const std::string& sheetName, std::uint64_t streamPosition, bool checkTexts)
    : workbook_(workbook), bytes_(bytes), sheetName_(sheetName), streamPosition_(streamPosition),
      checkTexts_(checkTexts)
{}

void CellDecoder::damaged(const std::string& what, std::size_t at) const
{
    workbook_.fail(WorkbookError::Kind::Damaged, what, streamPosition_ + at, sheetName_);
}

// A text must read whole, also where it goes on in CONTINUE records.
void CellDecoder::checkText(const RecordHeader& h, std::size_t pos) const
{
    if (!checkTexts_)
        return;
    const bool unicode = workbook_.biff8;
    if (unicode ? ReadInlineUnicodeString(body(h), h.length, pos, nullptr)
                : ReadInline8BitString(body(h), h.length, pos, nullptr))
        return;
    ContinuedReader reader(bytes_, h, pos);
    const bool ok = unicode ? ReadUnicodeString(reader, 2, nullptr) : Read8BitString(reader, 2, nullptr);
    if (!ok)
        damaged("Ein Text ist abgeschnitten oder fehlerhaft", h.offset);
}

inline bool CellDecoder::take(const RecordHeader& h, std::vector<CellRef>& cells, std::uint16_t& row)
{
    if (h.type == rec::kString)
        return takeFormulaString(h, cells, row);
    if (!IsCellRecord(h.type))
        return false;
    if (h.length < 6)
        damaged("Ein Zelldatensatz ist zu kurz", h.offset);
    if (h.type == rec::kMulRk || h.type == rec::kMulBlank) {
        row = takeMultiple(h, cells);
        return true;
    }
    CellRef cell;
    readCell(h, cell, cells.size());
    cells.push_back(cell);
    // Only a formula's own STRING follows it: any other single cell ends the wait.
    if (h.type != rec::kFormula)
        pending_ = false;
    row = cell.row;
    return true;
}

// The text result of a formula follows in a STRING record.
inline bool CellDecoder::takeFormulaString(const RecordHeader& h, std::vector<CellRef>& cells, std::uint16_t& row)
{
    if (!pending_)
        return false;
    checkText(h, 0);
    if (pendingIndex_ != kNone) {
        CellRef& cell = cells[pendingIndex_];
        cell.source = workbook_.biff8 ? CellSource::TextUnicode : CellSource::Text8;
        cell.value = static_cast<std::uint32_t>(h.offset);
        cell.valuePos = 0;
    }
    pending_ = false;
    pendingIndex_ = kNone;
    row = pendingRow_;
    return true;
}

// A single-cell record: where its value lies. index is the place of the cell in cells.
inline void CellDecoder::readCell(const RecordHeader& h, CellRef& cell, std::size_t index)
{
    const std::uint8_t* b = body(h);
    cell.row = ReadU16(b);
    cell.column = ReadU16(b + 2);
    const auto at = [&](std::size_t bodyPos) { return static_cast<std::uint32_t>(h.bodyOffset() + bodyPos); };
    const auto need = [&](std::size_t length) {
        if (h.length < length)
            damaged("Ein Zelldatensatz ist zu kurz", h.offset);
    };
    switch (h.type) {
    case rec::kLabel:
    case rec::kRString:
        need(8);
        if (AsciiInline(b, h.length, cell, workbook_.biff8)) {
            cell.value += static_cast<std::uint32_t>(h.bodyOffset());
            return;
        }
        checkText(h, 6);
        cell.source = workbook_.biff8 ? CellSource::TextUnicode : CellSource::Text8;
        cell.value = static_cast<std::uint32_t>(h.offset);
        cell.valuePos = 6;
        return;
    case rec::kLabelSst:
        need(10);
        cell.source = CellSource::SstText;
        cell.value = ReadU32(b + 6);
        if (cell.value >= workbook_.sharedStrings.size())
            damaged("Eine Zelle verweist auf einen fehlenden Text der Texttabelle", h.offset);
        return;
    case rec::kNumber:
        need(14);
        cell.source = CellSource::Number;
        cell.value = at(6);
        return;
    case rec::kRk:
        need(10);
        cell.source = CellSource::Rk;
        cell.value = at(6);
        return;
    case rec::kBoolErr:
        need(8);
        cell.source = b[7] != 0 ? CellSource::Error : CellSource::Boolean;
        cell.value = b[6];
        return;
    case rec::kFormula:
        need(14);
        readFormulaResult(h, cell, index);
        return;
    default: cell.source = CellSource::Blank; return;
    }
}

// The result of a formula: a number, or after 0xFFFF at its end its kind in its first byte.
inline void CellDecoder::readFormulaResult(const RecordHeader& h, CellRef& cell, std::size_t index)
{
    const std::uint8_t* b = body(h);
    if (ReadU16(b + 12) != 0xFFFF) {
        cell.source = CellSource::Number;
        cell.value = static_cast<std::uint32_t>(h.bodyOffset() + 6);
    } else if (b[6] == 1) {
        cell.source = CellSource::Boolean;
        cell.value = b[8];
    } else if (b[6] == 2) {
        cell.source = CellSource::Error;
        cell.value = b[8];
    } else {
        cell.source = CellSource::EmptyText;
        if (b[6] == 0) {
            pending_ = true;
            pendingRow_ = cell.row;
            pendingIndex_ = index;
        }
    }
}

// MULRK and MULBLANK: a run of cells in one row, whose number it returns.
std::uint16_t CellDecoder::takeMultiple(const RecordHeader& h, std::vector<CellRef>& cells)
{
    const std::size_t itemSize = h.type == rec::kMulRk ? 6 : 2;
    if (h.length < 6 + itemSize || (h.length - 6) % itemSize != 0)
        damaged("Ein Sammeldatensatz hat eine falsche Länge", h.offset);
    const std::size_t count = (h.length - 6) / itemSize;
    CellRef cell;
    cell.row = ReadU16(body(h));
    cell.column = ReadU16(body(h) + 2);
    if (cell.column + count > 0x10000)
        damaged("Ein Sammeldatensatz reicht über die letzte Spalte", h.offset);
    for (std::size_t i = 0; i < count; ++i) {
        CellRef item = cell;
        item.column = static_cast<std::uint16_t>(cell.column + i);
        if (h.type == rec::kMulRk) {
            item.source = CellSource::Rk;
            item.value = static_cast<std::uint32_t>(h.bodyOffset() + 6 + 6 * i);
        } else {
            item.source = CellSource::Blank;
        }
        cells.push_back(item);
    }
    return cell.row;
}

namespace {

// One pass over a substream's records: nested substreams (charts) are skipped, the
// records of the sheet itself go through a CellDecoder. By rows, only where each row's
// records begin is kept, as long as rows never go backwards; else every cell.
class SubstreamScanner {
public:
    SubstreamScanner(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes, Substream& sheet,
                     std::uint64_t streamPosition, bool byRows)
        : workbook_(workbook), bytes_(bytes), sheet_(sheet), streamPosition_(streamPosition), byRows_(byRows),
          decoder_(workbook, bytes, sheet.name, streamPosition, true), cells_(byRows ? rowCells_ : sheet.cells)
    {}

    // The offset just past the EOF; nothing when scanning by rows and a row goes backwards.
    std::optional<std::size_t> run()
    {
        RecordScanner scanner(bytes_);
        RecordHeader h;
        while (scanner.next(h)) {
            if (h.type == rec::kBof) {
                if (++depth_ > kMaxNesting)
                    damaged("Zu tief verschachtelte Teilströme", h.offset);
                continue;
            }
            if (depth_ == 0)
                damaged("Die Tabelle beginnt nicht mit einem BOF-Datensatz", h.offset);
            if (h.type == rec::kEof) {
                if (--depth_ > 0)
                    continue;
                finish();
                return h.end();
            }
            if (depth_ == 1 && !take(h))
                return std::nullopt;
        }
        damaged(scanner.truncated() ? "Ein Datensatz ist abgeschnitten" : "Die Tabelle endet ohne EOF-Datensatz",
                scanner.position());
    }

private:
    [[noreturn]] void damaged(const std::string& what, std::size_t at) const
    {
        workbook_.fail(WorkbookError::Kind::Damaged, what, streamPosition_ + at, sheet_.name);
    }

    // A record of the sheet itself; false when scanning by rows and its row lies before
    // the rows already seen.
    bool take(const RecordHeader& h)
    {
        if (h.type == rec::kIndex && !sheet_.indexRecord) {
            sheet_.indexRecord = static_cast<std::uint32_t>(h.offset);
            return true;
        }
        std::uint16_t row = 0;
        if (!decoder_.take(h, cells_, row) || !byRows_)
            return true;
        // The record's cells in column order: its last one reaches furthest (none for a STRING).
        if (!cells_.empty())
            sheet_.columnCount = std::max<std::size_t>(sheet_.columnCount, cells_.back().column + 1u);
        cells_.clear();
        decoder_.cellsCleared();
        std::vector<std::uint32_t>& starts = sheet_.rowStarts;
        if (row + 1u < starts.size())
            return false;
        while (starts.size() <= row)
            starts.push_back(static_cast<std::uint32_t>(h.offset));
        rowsEnd_ = h.end();
        return true;
    }

    // By rows: the end of the last row's records closes the row starts. Else the cells
    // sorted by row and column, and where each row's cells begin.
    void finish()
    {
        if (byRows_) {
            sheet_.rowCount = sheet_.rowStarts.size();
            if (sheet_.rowCount > 0)
                sheet_.rowStarts.push_back(static_cast<std::uint32_t>(rowsEnd_));
            return;
        }
        auto& cells = sheet_.cells;
        if (!std::is_sorted(cells.begin(), cells.end(), CellBefore))
            std::stable_sort(cells.begin(), cells.end(), CellBefore);
        sheet_.rowCount = cells.empty() ? 0 : cells.back().row + 1u;
        sheet_.columnCount = 0;
        sheet_.rowStarts.assign(sheet_.rowCount + 1, 0);
        for (const CellRef& c : cells) {
            sheet_.columnCount = std::max<std::size_t>(sheet_.columnCount, c.column + 1u);
            ++sheet_.rowStarts[c.row + 1];
        }
        for (std::size_t r = 1; r < sheet_.rowStarts.size(); ++r)
            sheet_.rowStarts[r] += sheet_.rowStarts[r - 1];
    }

    const WorkbookStream& workbook_;
    std::span<const std::uint8_t> bytes_;
    Substream& sheet_;
    std::uint64_t streamPosition_;
    bool byRows_;
    CellDecoder decoder_;
    std::vector<CellRef> rowCells_; // by rows: the cells of the record just taken
    std::vector<CellRef>& cells_;
    int depth_ = 0;
    std::size_t rowsEnd_ = 0;
};

void ClearIndex(Substream& sheet)
{
    sheet.cells.clear();
    sheet.rowStarts.clear();
    sheet.rowCount = 0;
    sheet.columnCount = 0;
    sheet.indexRecord.reset();
    sheet.forgetDecodedRows();
}

} // namespace

std::size_t ScanSubstream(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes, Substream& sheet,
                          std::uint64_t streamPosition, std::size_t expectedSize)
{
    if (workbook.indexByRows) {
        ClearIndex(sheet);
        sheet.cellsByRow = true;
        if (const std::optional<std::size_t> end = SubstreamScanner(workbook, bytes, sheet, streamPosition, true).run())
            return *end;
    }
    // Per cell, also where rows go backwards somewhere, so that no lookup has to search
    // the whole sheet. Room for a cell per 14 bytes (the size of an RK or a two-letter
    // LABEL): growing would copy the index several times.
    ClearIndex(sheet);
    sheet.cellsByRow = false;
    sheet.cells.shrink_to_fit();
    sheet.cells.reserve(std::min<std::size_t>(expectedSize, bytes.size()) / 14 + 16);
    return *SubstreamScanner(workbook, bytes, sheet, streamPosition, false).run();
}

void DecodeRow(const WorkbookStream& workbook, const Substream& sheet, std::size_t row, std::vector<CellRef>& cells)
{
    const std::span<const std::uint8_t> bytes = sheet.bytes();
    const std::size_t begin = sheet.rowStarts[row], end = sheet.rowStarts[row + 1];
    // The span begins and ends at the sheet's own level; a chart inside it is passed over.
    CellDecoder decoder(workbook, bytes, sheet.name, sheet.basePosition, false);
    RecordScanner scanner(bytes.first(end), begin);
    RecordHeader h;
    int depth = 1;
    std::uint16_t cellRow = 0;
    while (scanner.next(h)) {
        if (h.type == rec::kBof)
            ++depth;
        else if (h.type == rec::kEof)
            --depth;
        else if (depth == 1)
            decoder.take(h, cells, cellRow);
    }
}

} // namespace lum
