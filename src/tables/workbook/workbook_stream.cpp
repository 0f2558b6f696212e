#include "tables/workbook/workbook_stream.hpp"

#include "tables/workbook/biff_records.hpp"
#include "tables/workbook/biff_text.hpp"

#include "common/quoted.hpp"

#include <algorithm>
#include <limits>

namespace lum {
namespace {

using namespace biff;

constexpr int MaxNesting = 16;

bool CellBefore(const CellRef& a, const CellRef& b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

RecordHeader HeaderAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    RecordHeader h;
    h.offset = offset;
    h.type = ReadU16(bytes.data() + offset);
    h.length = ReadU16(bytes.data() + offset + 2);
    return h;
}

std::string ErrorText(std::uint32_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#WERT!";
    case 0x17: return "#BEZUG!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#ZAHL!";
    case 0x2A: return "#NV";
    default: return "#FEHLER";
    }
}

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

// Scans one substream starting at bytes[0] (its BOF) up to its own EOF, records its cells
// in sheet.cells and returns the offset just past the EOF.
std::size_t ScanSubstream(const WorkbookStream& wb, std::span<const std::uint8_t> bytes, Substream& sheet,
                          std::uint64_t streamPosition, std::size_t expectedSize)
{
    sheet.cells.clear();
    // Room for a cell per 14 bytes (the size of an RK or a two-letter LABEL): growing would
    // copy the index several times, a much larger reserve makes the heap shrink and grow
    // again at every open.
    sheet.cells.reserve(std::min<std::size_t>(expectedSize, bytes.size()) / 14 + 16);
    sheet.indexRecord.reset();
    const auto damaged = [&](const std::string& what, std::size_t at) {
        wb.fail(WorkbookError::Kind::Damaged, what, streamPosition + at, sheet.name);
    };
    const int textKind = wb.biff8 ? 2 : 1;
    const auto checkText = [&](const RecordHeader& h, std::size_t pos) {
        const std::uint8_t* body = bytes.data() + h.bodyOffset();
        if (textKind == 2 ? ReadInlineUnicodeString(body, h.length, pos, nullptr)
                          : ReadInline8BitString(body, h.length, pos, nullptr))
            return;
        ContinuedReader reader(bytes, h, pos);
        const bool ok = textKind == 2 ? ReadUnicodeString(reader, 2, nullptr) : Read8BitString(reader, 2, nullptr);
        if (!ok)
            damaged("Ein Text ist abgeschnitten oder fehlerhaft", h.offset);
    };
    const auto tooShort = [&](const RecordHeader& h) { damaged("Ein Zelldatensatz ist zu kurz", h.offset); };

    RecordScanner scanner(bytes);
    RecordHeader h;
    int depth = 0;
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t formulaAwaitingString = None;
    while (scanner.next(h)) {
        const std::uint8_t* b = bytes.data() + h.bodyOffset();
        if (h.type == rec::Bof) {
            if (++depth > MaxNesting)
                damaged("Zu tief verschachtelte Teilströme", h.offset);
            continue;
        }
        if (depth == 0)
            damaged("Die Tabelle beginnt nicht mit einem BOF-Datensatz", h.offset);
        if (h.type == rec::Eof) {
            if (--depth > 0)
                continue;
            if (!std::is_sorted(sheet.cells.begin(), sheet.cells.end(), CellBefore))
                std::stable_sort(sheet.cells.begin(), sheet.cells.end(), CellBefore);
            sheet.rowCount = sheet.cells.empty() ? 0 : sheet.cells.back().row + 1u;
            sheet.columnCount = 0;
            sheet.rowStarts.assign(sheet.rowCount + 1, 0);
            for (const CellRef& c : sheet.cells) {
                sheet.columnCount = std::max<std::size_t>(sheet.columnCount, c.column + 1u);
                ++sheet.rowStarts[c.row + 1];
            }
            for (std::size_t r = 1; r < sheet.rowStarts.size(); ++r)
                sheet.rowStarts[r] += sheet.rowStarts[r - 1];
            return h.end();
        }
        if (depth != 1)
            continue;
        if (h.type == rec::Index && !sheet.indexRecord) {
            sheet.indexRecord = static_cast<std::uint32_t>(h.offset);
            continue;
        }
        if (h.type == rec::String) {
            if (formulaAwaitingString != None) {
                checkText(h, 0);
                CellRef& cell = sheet.cells[formulaAwaitingString];
                cell.source = wb.biff8 ? CellSource::TextUnicode : CellSource::Text8;
                cell.value = static_cast<std::uint32_t>(h.offset);
                cell.valuePos = 0;
                formulaAwaitingString = None;
            }
            continue;
        }
        if (!IsCellRecord(h.type))
            continue;
        if (h.length < 6)
            tooShort(h);
        CellRef cell;
        cell.row = ReadU16(b);
        cell.column = ReadU16(b + 2);
        const auto at = [&](std::size_t bodyPos) { return static_cast<std::uint32_t>(h.bodyOffset() + bodyPos); };
        switch (h.type) {
        case rec::Label:
        case rec::RString:
            if (h.length < 8)
                tooShort(h);
            if (AsciiInline(b, h.length, cell, wb.biff8)) {
                cell.value += static_cast<std::uint32_t>(h.bodyOffset());
                break;
            }
            checkText(h, 6);
            cell.source = wb.biff8 ? CellSource::TextUnicode : CellSource::Text8;
            cell.value = static_cast<std::uint32_t>(h.offset);
            cell.valuePos = 6;
            break;
        case rec::LabelSst:
            if (h.length < 10)
                tooShort(h);
            cell.source = CellSource::SstText;
            cell.value = ReadU32(b + 6);
            if (cell.value >= wb.sharedStrings.size())
                damaged("Eine Zelle verweist auf einen fehlenden Text der Texttabelle", h.offset);
            break;
        case rec::Number:
            if (h.length < 14)
                tooShort(h);
            cell.source = CellSource::Number;
            cell.value = at(6);
            break;
        case rec::Rk:
            if (h.length < 10)
                tooShort(h);
            cell.source = CellSource::Rk;
            cell.value = at(6);
            break;
        case rec::BoolErr:
            if (h.length < 8)
                tooShort(h);
            cell.source = b[7] != 0 ? CellSource::Error : CellSource::Boolean;
            cell.value = b[6];
            break;
        case rec::Blank:
            cell.source = CellSource::Blank;
            break;
        case rec::Formula:
            if (h.length < 14)
                tooShort(h);
            if (ReadU16(b + 12) != 0xFFFF) {
                cell.source = CellSource::Number;
                cell.value = at(6);
            } else if (b[6] == 1) {
                cell.source = CellSource::Boolean;
                cell.value = b[8];
            } else if (b[6] == 2) {
                cell.source = CellSource::Error;
                cell.value = b[8];
            } else {
                cell.source = CellSource::EmptyText;
                if (b[6] == 0)
                    formulaAwaitingString = sheet.cells.size();
            }
            break;
        case rec::MulRk:
        case rec::MulBlank: {
            const std::size_t itemSize = h.type == rec::MulRk ? 6 : 2;
            if (h.length < 6 + itemSize || (h.length - 6) % itemSize != 0)
                damaged("Ein Sammeldatensatz hat eine falsche Länge", h.offset);
            const std::size_t count = (h.length - 6) / itemSize;
            if (cell.column + count > 0x10000)
                damaged("Ein Sammeldatensatz reicht über die letzte Spalte", h.offset);
            for (std::size_t i = 0; i < count; ++i) {
                CellRef item = cell;
                item.column = static_cast<std::uint16_t>(cell.column + i);
                if (h.type == rec::MulRk) {
                    item.source = CellSource::Rk;
                    item.value = at(6 + 6 * i);
                } else {
                    item.source = CellSource::Blank;
                }
                sheet.cells.push_back(item);
            }
            continue;
        }
        default:
            continue;
        }
        if (h.type != rec::Formula)
            formulaAwaitingString = None;
        sheet.cells.push_back(cell);
    }
    damaged(scanner.truncated() ? "Ein Datensatz ist abgeschnitten" : "Die Tabelle endet ohne EOF-Datensatz",
            scanner.position());
    return 0;
}

void ReadSharedStrings(WorkbookStream& wb, std::span<const std::uint8_t> stream, const RecordHeader& h)
{
    ContinuedReader reader(stream, h, 0);
    std::uint32_t total = 0, unique = 0;
    if (!reader.u32(total) || !reader.u32(unique))
        wb.fail(WorkbookError::Kind::Damaged, "Die Texttabelle (SST) ist zu kurz", h.offset);
    // Each string takes at least three bytes, so the count cannot outgrow the stream.
    wb.sharedStrings.reserve(std::min<std::size_t>(unique, stream.size() / 3));
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::string text;
        if (!ReadUnicodeString(reader, 2, &text))
            wb.fail(WorkbookError::Kind::Damaged,
                    "Die Texttabelle (SST) ist abgeschnitten (Text " + std::to_string(i + 1) + " von " +
                        std::to_string(unique) + ")",
                    reader.position());
        wb.sharedStrings.push_back(std::move(text));
    }
}

struct BoundSheet {
    std::size_t recordOffset = 0;
    std::uint32_t position = 0;
    std::uint8_t type = 0;
    std::string name;
    std::size_t substream = 0;
};

} // namespace

void WorkbookStream::fail(WorkbookError::Kind kind, const std::string& what, std::uint64_t offset,
                          const std::string& sheet) const
{
    std::string where = sheet.empty() ? std::string() : "Tabelle " + Quoted(sheet) + ", ";
    where += "Datenstrom " + Quoted(streamName) + ", Position " + std::to_string(offset);
    throw WorkbookError(kind, fileName, "Die Arbeitsmappe " + Quoted(fileName) + " ist beschädigt: " + what + " (" + where + ").",
                        sheet, offset);
}

WorkbookStream ParseWorkbookStream(std::vector<std::uint8_t> streamBytes, const std::string& streamName,
                                   const std::string& fileName)
{
    const auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(streamBytes));
    const std::span<const std::uint8_t> stream(*shared);
    WorkbookStream wb;
    wb.streamName = streamName;
    wb.fileName = fileName;
    if (stream.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        wb.fail(WorkbookError::Kind::Damaged, "Der Datenstrom ist zu groß", 0);

    RecordScanner scanner(stream);
    RecordHeader h;
    if (!scanner.next(h) || h.type != rec::Bof || h.length < 4)
        wb.fail(WorkbookError::Kind::Damaged, "Der Datenstrom beginnt nicht mit einem BOF-Datensatz", 0);
    const std::uint16_t version = ReadU16(stream.data() + h.bodyOffset());
    if (version == Biff8Version)
        wb.biff8 = true;
    else if (version != Biff5Version)
        wb.fail(WorkbookError::Kind::Damaged,
                "Diese Excel-Version wird nicht unterstützt (BOF-Version " + std::to_string(version) + ")", 0);
    if (ReadU16(stream.data() + h.bodyOffset() + 2) != BofGlobals)
        wb.fail(WorkbookError::Kind::Damaged, "Der Datenstrom beginnt nicht mit dem globalen Teil", 0);

    std::vector<BoundSheet> bounds;
    std::size_t globalsEnd = 0;
    while (globalsEnd == 0 && scanner.next(h)) {
        const std::uint8_t* b = stream.data() + h.bodyOffset();
        switch (h.type) {
        case rec::Eof:
            globalsEnd = h.end();
            break;
        case rec::CodePage:
            if (h.length >= 2)
                wb.codePage = ReadU16(b);
            break;
        case rec::FilePass:
            wb.fail(WorkbookError::Kind::Damaged, "Die Arbeitsmappe ist verschlüsselt", h.offset);
        case rec::BoundSheet: {
            if (h.length < 7)
                wb.fail(WorkbookError::Kind::Damaged, "Ein BOUNDSHEET-Datensatz ist zu kurz", h.offset);
            BoundSheet bound;
            bound.recordOffset = h.offset;
            bound.position = ReadU32(b);
            bound.type = b[5];
            ContinuedReader reader(stream, h, 6);
            const bool ok = wb.biff8 ? ReadUnicodeString(reader, 1, &bound.name)
                                     : Read8BitString(reader, 1, &bound.name);
            if (!ok)
                wb.fail(WorkbookError::Kind::Damaged, "Ein Tabellenname ist abgeschnitten", h.offset);
            bounds.push_back(std::move(bound));
            break;
        }
        case rec::Sst:
            if (wb.biff8 && wb.sharedStrings.empty())
                ReadSharedStrings(wb, stream, h);
            break;
        default:
            break;
        }
    }
    if (globalsEnd == 0)
        wb.fail(WorkbookError::Kind::Damaged,
                scanner.truncated() ? "Ein Datensatz ist abgeschnitten" : "Der globale Teil endet ohne EOF-Datensatz",
                scanner.position());

    std::vector<std::size_t> order(bounds.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bounds[a].position < bounds[b].position; });
    const auto badOffset = [&](const BoundSheet& bound, const std::string& what) {
        wb.fail(WorkbookError::Kind::BadSheetOffset,
                "Die Tabelle „" + bound.name + "“ verweist auf Position " + std::to_string(bound.position) + ", " + what,
                bound.recordOffset, bound.name);
    };
    std::size_t previousEnd = globalsEnd;
    for (std::size_t k = 0; k < order.size(); ++k) {
        BoundSheet& bound = bounds[order[k]];
        if (bound.position >= stream.size())
            badOffset(bound, "hinter dem Ende des Datenstroms (Länge " + std::to_string(stream.size()) + ")");
        if (bound.position < previousEnd)
            badOffset(bound, "mitten in einen anderen Teil der Arbeitsmappe");
        if (stream.size() - bound.position < HeaderSize || HeaderAt(stream, bound.position).type != rec::Bof)
            badOffset(bound, "an der kein Tabellenanfang (BOF-Datensatz) steht");
        Substream sheet;
        sheet.name = bound.name;
        sheet.worksheet = bound.type == 0;
        sheet.basePosition = bound.position;
        sheet.boundSheetFields.push_back(bound.recordOffset + HeaderSize);
        const std::size_t expected = (k + 1 < order.size() ? bounds[order[k + 1]].position : stream.size()) - bound.position;
        const std::size_t length = ScanSubstream(wb, stream.subspan(bound.position), sheet, bound.position, expected);
        sheet.share(shared, bound.position, length);
        if (!sheet.worksheet)
            sheet.cells = {};
        previousEnd = bound.position + length;
        const std::size_t next = k + 1 < order.size() ? std::max<std::size_t>(bounds[order[k + 1]].position, previousEnd)
                                                      : stream.size();
        sheet.trailer.assign(stream.data() + previousEnd, stream.data() + std::min(next, stream.size()));
        bound.substream = wb.substreams.size();
        wb.substreams.push_back(std::move(sheet));
    }
    const std::size_t globalsSize = order.empty() ? stream.size() : bounds[order[0]].position;
    wb.globals.assign(stream.data(), stream.data() + globalsSize);
    for (const BoundSheet& bound : bounds)
        if (bound.type == 0)
            wb.sheets.push_back(bound.substream);
    return wb;
}

void IndexSubstream(const WorkbookStream& workbook, Substream& sheet, std::uint64_t streamPosition)
{
    const std::size_t end = ScanSubstream(workbook, sheet.bytes(), sheet, streamPosition, sheet.bytes().size());
    if (end != sheet.bytes().size())
        workbook.fail(WorkbookError::Kind::Damaged, "Die Tabelle hat Daten hinter ihrem EOF-Datensatz",
                      streamPosition + end, sheet.name);
}

const CellRef* WorkbookStream::findCell(std::size_t sheet, std::size_t row, std::size_t column) const
{
    if (sheet >= sheets.size())
        return nullptr;
    const Substream& s = substreams[sheets[sheet]];
    if (row >= s.rowCount || column >= s.columnCount)
        return nullptr;
    const std::size_t begin = s.rowStarts[row], end = s.rowStarts[row + 1];
    // Most rows hold their cells from column 0 without gaps: try that place first.
    const std::size_t guess = begin + column;
    if (guess < end && s.cells[guess].column == column && (guess + 1 == end || s.cells[guess + 1].column != column))
        return &s.cells[guess];
    auto it = std::upper_bound(s.cells.begin() + static_cast<std::ptrdiff_t>(begin),
                               s.cells.begin() + static_cast<std::ptrdiff_t>(end), column,
                               [](std::size_t c, const CellRef& cell) { return c < cell.column; });
    if (it == s.cells.begin() + static_cast<std::ptrdiff_t>(begin))
        return nullptr;
    --it; // the last record for a cell counts, as in the programs that write such files
    return it->column == column ? &*it : nullptr;
}

CellContent WorkbookStream::content(const Substream& sheet, const CellRef& cell) const
{
    const std::span<const std::uint8_t> bytes = sheet.bytes();
    switch (cell.source) {
    case CellSource::Blank:
        return CellContent::emptyCell();
    case CellSource::Ascii:
        return CellContent::textCell(std::string(reinterpret_cast<const char*>(bytes.data() + cell.value), cell.valuePos));
    case CellSource::Text8:
    case CellSource::TextUnicode: {
        const RecordHeader header = HeaderAt(bytes, cell.value);
        const std::uint8_t* body = bytes.data() + header.bodyOffset();
        std::string text;
        if (cell.source == CellSource::Text8 ? ReadInline8BitString(body, header.length, cell.valuePos, &text)
                                             : ReadInlineUnicodeString(body, header.length, cell.valuePos, &text))
            return CellContent::textCell(std::move(text));
        ContinuedReader reader(bytes, header, cell.valuePos);
        if (cell.source == CellSource::Text8)
            Read8BitString(reader, 2, &text);
        else
            ReadUnicodeString(reader, 2, &text);
        return CellContent::textCell(std::move(text));
    }
    case CellSource::SstText:
        return CellContent::textCell(sharedStrings[cell.value]);
    case CellSource::Rk:
        return CellContent::numberCell(RkValue(ReadU32(bytes.data() + cell.value)));
    case CellSource::Number:
        return CellContent::numberCell(ReadF64(bytes.data() + cell.value));
    case CellSource::Boolean:
        return {CellContent::Kind::Other, cell.value != 0 ? "WAHR" : "FALSCH"};
    case CellSource::Error:
        return {CellContent::Kind::Other, ErrorText(cell.value)};
    case CellSource::EmptyText:
        return CellContent::textCell({});
    }
    return CellContent::emptyCell();
}

std::vector<std::uint8_t> WorkbookStream::assemble() const
{
    std::size_t total = globals.size();
    for (const Substream& s : substreams)
        total += s.bytes().size() + s.trailer.size();
    std::vector<std::uint8_t> out;
    out.reserve(total);
    out.insert(out.end(), globals.begin(), globals.end());
    const std::size_t arrayStart = biff8 ? 16 : 12;
    const std::size_t defColWidthField = biff8 ? 12 : 8;
    for (const Substream& s : substreams) {
        const auto position = static_cast<std::uint32_t>(out.size());
        for (std::size_t field : s.boundSheetFields)
            if (field + 4 <= out.size())
                WriteU32(out.data() + field, position);
        const std::span<const std::uint8_t> bytes = s.bytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
        const std::uint32_t delta = position - s.basePosition; // modulo 2^32, added back below
        if (delta != 0 && s.indexRecord) {
            std::uint8_t* record = out.data() + position + *s.indexRecord;
            const std::size_t length = ReadU16(record + 2);
            std::uint8_t* body = record + HeaderSize;
            if (length >= defColWidthField + 4 && ReadU32(body + defColWidthField) != 0)
                WriteU32(body + defColWidthField, ReadU32(body + defColWidthField) + delta);
            for (std::size_t p = arrayStart; p + 4 <= length; p += 4)
                WriteU32(body + p, ReadU32(body + p) + delta);
        }
        out.insert(out.end(), s.trailer.begin(), s.trailer.end());
    }
    return out;
}

} // namespace lum
