#include "tables/workbook/substream_scan.hpp"

#include "tables/workbook/biff_records.hpp"
#include "tables/workbook/biff_text.hpp"

#include <algorithm>
#include <string>

namespace lum {
namespace {

using namespace biff;

constexpr int kMaxNesting = 16;
constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

bool CellBefore(const CellRef& a, const CellRef& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; }

// The common case, made quick: an ASCII text of a LABEL that needs no decoding. BIFF5
// keeps 8-bit characters after a 2-byte count; BIFF8 adds an option byte (0 = 8-bit).
bool AsciiInline(const std::uint8_t* body, std::size_t length, CellRef& cell, bool biff8)
{
    const std::size_t start = biff8 ? 9 : 8;
    if (length < start || (biff8 && body[8] != 0))
        return false;
    const std::size_t count = ReadU16(body + 6);
    if (length - start < count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (body[start + i] >= 0x80)
            return false;
    cell.source = CellSource::Ascii;
    cell.value = static_cast<std::uint32_t>(start);
    cell.valuePos = static_cast<std::uint16_t>(count);
    return true;
}

// One pass over a substream's records: nested substreams (charts) are skipped, cell
// records of the sheet itself become CellRefs that point into the bytes.
class SubstreamScanner {
public:
    SubstreamScanner(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes, Substream& sheet,
                     std::uint64_t streamPosition)
        : workbook_(workbook), bytes_(bytes), sheet_(sheet), streamPosition_(streamPosition)
    {}

    std::size_t run()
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
            if (depth_ == 1)
                take(h);
        }
        damaged(scanner.truncated() ? "Ein Datensatz ist abgeschnitten" : "Die Tabelle endet ohne EOF-Datensatz",
                scanner.position());
    }

private:
    [[noreturn]] void damaged(const std::string& what, std::size_t at) const
    {
        workbook_.fail(WorkbookError::Kind::Damaged, what, streamPosition_ + at, sheet_.name);
    }
    void tooShort(const RecordHeader& h) const { damaged("Ein Zelldatensatz ist zu kurz", h.offset); }

    const std::uint8_t* body(const RecordHeader& h) const { return bytes_.data() + h.bodyOffset(); }

    // A text must read whole, also where it goes on in CONTINUE records.
    void checkText(const RecordHeader& h, std::size_t pos) const
    {
        const bool unicode = workbook_.biff8;
        if (unicode ? ReadInlineUnicodeString(body(h), h.length, pos, nullptr)
                    : ReadInline8BitString(body(h), h.length, pos, nullptr))
            return;
        ContinuedReader reader(bytes_, h, pos);
        const bool ok = unicode ? ReadUnicodeString(reader, 2, nullptr) : Read8BitString(reader, 2, nullptr);
        if (!ok)
            damaged("Ein Text ist abgeschnitten oder fehlerhaft", h.offset);
    }

    // A record of the sheet itself.
    void take(const RecordHeader& h)
    {
        if (h.type == rec::kIndex && !sheet_.indexRecord) {
            sheet_.indexRecord = static_cast<std::uint32_t>(h.offset);
            return;
        }
        if (h.type == rec::kString) {
            takeFormulaString(h);
            return;
        }
        if (!IsCellRecord(h.type))
            return;
        if (h.length < 6)
            tooShort(h);
        if (h.type == rec::kMulRk || h.type == rec::kMulBlank) {
            takeMultiple(h);
            return;
        }
        CellRef cell;
        cell.row = ReadU16(body(h));
        cell.column = ReadU16(body(h) + 2);
        if (!readCell(h, cell))
            return;
        if (h.type != rec::kFormula)
            formulaAwaitingString_ = kNoOffset;
        sheet_.cells.push_back(cell);
    }

    // The text result of a formula follows in a STRING record.
    void takeFormulaString(const RecordHeader& h)
    {
        if (formulaAwaitingString_ == kNoOffset)
            return;
        checkText(h, 0);
        CellRef& cell = sheet_.cells[formulaAwaitingString_];
        cell.source = workbook_.biff8 ? CellSource::TextUnicode : CellSource::Text8;
        cell.value = static_cast<std::uint32_t>(h.offset);
        cell.valuePos = 0;
        formulaAwaitingString_ = kNoOffset;
    }

    // Where the value of a single-cell record lies; false for a record that holds none.
    bool readCell(const RecordHeader& h, CellRef& cell)
    {
        const std::uint8_t* b = body(h);
        const auto at = [&](std::size_t bodyPos) { return static_cast<std::uint32_t>(h.bodyOffset() + bodyPos); };
        const auto need = [&](std::size_t length) {
            if (h.length < length)
                tooShort(h);
        };
        switch (h.type) {
        case rec::kLabel:
        case rec::kRString:
            need(8);
            if (AsciiInline(b, h.length, cell, workbook_.biff8)) {
                cell.value += static_cast<std::uint32_t>(h.bodyOffset());
                return true;
            }
            checkText(h, 6);
            cell.source = workbook_.biff8 ? CellSource::TextUnicode : CellSource::Text8;
            cell.value = static_cast<std::uint32_t>(h.offset);
            cell.valuePos = 6;
            return true;
        case rec::kLabelSst:
            need(10);
            cell.source = CellSource::SstText;
            cell.value = ReadU32(b + 6);
            if (cell.value >= workbook_.sharedStrings.size())
                damaged("Eine Zelle verweist auf einen fehlenden Text der Texttabelle", h.offset);
            return true;
        case rec::kNumber:
            need(14);
            cell.source = CellSource::Number;
            cell.value = at(6);
            return true;
        case rec::kRk:
            need(10);
            cell.source = CellSource::Rk;
            cell.value = at(6);
            return true;
        case rec::kBoolErr:
            need(8);
            cell.source = b[7] != 0 ? CellSource::Error : CellSource::Boolean;
            cell.value = b[6];
            return true;
        case rec::kBlank: cell.source = CellSource::Blank; return true;
        case rec::kFormula:
            need(14);
            readFormulaResult(h, cell);
            return true;
        default: return false;
        }
    }

    void readFormulaResult(const RecordHeader& h, CellRef& cell)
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
            if (b[6] == 0)
                formulaAwaitingString_ = sheet_.cells.size();
        }
    }

    // MULRK and MULBLANK: a run of cells in one row.
    void takeMultiple(const RecordHeader& h)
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
            sheet_.cells.push_back(item);
        }
    }

    // The cells sorted by row and column, and where each row's cells begin.
    void finish()
    {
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
    int depth_ = 0;
    std::size_t formulaAwaitingString_ = kNoOffset;
};

} // namespace

std::size_t ScanSubstream(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes, Substream& sheet,
                          std::uint64_t streamPosition, std::size_t expectedSize)
{
    sheet.cells.clear();
    // Room for a cell per 14 bytes (the size of an RK or a two-letter LABEL): growing would
    // copy the index several times, a much larger reserve makes the heap shrink and grow
    // again at every open.
    sheet.cells.reserve(std::min<std::size_t>(expectedSize, bytes.size()) / 14 + 16);
    sheet.indexRecord.reset();
    return SubstreamScanner(workbook, bytes, sheet, streamPosition).run();
}

} // namespace lum
