/*
 * Takes a BIFF5 or BIFF8 workbook stream apart, looks cells up in it and puts it together again.
 * Parsing runs in stream order: the BOF fixes the version, the globals give the sheet list and
 * shared strings, and the listed substreams are then scanned for their cells. Globals, substreams
 * and trailers cover the stream without gaps, so assembling an unchanged workbook gives the same
 * bytes back. A lookup goes from findCell through rowCells to a CellRef, which content turns into
 * a value by reading the sheet's bytes. Rows decoded on the way stay cached in the substream.
 */
#include "tables/workbook/workbook_stream.hpp"

#include "tables/workbook/biff_records.hpp"
#include "tables/workbook/biff_text.hpp"
#include "tables/workbook/substream_scan.hpp"

#include "common/quoted.hpp"

#include <algorithm>
#include <limits>

namespace lum {
namespace {

using namespace biff;

// Reads four bytes without a bounds check, so the caller must know that a whole header lies at
// offset.
RecordHeader HeaderAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    RecordHeader h;
    h.offset = offset;
    h.type = ReadU16(bytes.data() + offset);
    h.length = ReadU16(bytes.data() + offset + 2);
    return h;
}

// The names are those a German Excel shows. A code outside the list still gives a text, "#FEHLER",
// instead of failing the lookup.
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

void ReadSharedStrings(WorkbookStream& wb, std::span<const std::uint8_t> stream, const RecordHeader& h)
{
    // The total is read only to get past it; the loop runs on the count of unique strings.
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
                    "Die Texttabelle (SST) ist abgeschnitten (Text " + std::to_string(i + 1) + " von "
                        + std::to_string(unique) + ")",
                    reader.position());
        // Kept in file order without dropping duplicates, because an SstText cell refers to its
        // string by this index.
        wb.sharedStrings.push_back(std::move(text));
    }
}

// One entry of the sheet list. The position is what the file claims and stays unchecked until
// ReadSubstreams, which also fills in substream.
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
    // The offset counts from the start of the stream, not of the file. Without a sheet name the
    // "Tabelle" part is left out.
    std::string where = sheet.empty() ? std::string() : "Tabelle " + Quoted(sheet) + ", ";
    where += "Datenstrom " + Quoted(streamName) + ", Position " + std::to_string(offset);
    throw WorkbookError(kind, fileName,
                        "Die Arbeitsmappe " + Quoted(fileName) + " ist beschädigt: " + what + " (" + where + ").",
                        sheet, offset);
}

namespace {

// The BOF of the stream: the version decides BIFF5 or BIFF8.
void ReadStreamStart(WorkbookStream& wb, std::span<const std::uint8_t> stream, RecordScanner& scanner)
{
    RecordHeader h;
    // Four body bytes are required because the version at 0 and the kind of substream at 2 are
    // read without further checks.
    if (!scanner.next(h) || h.type != rec::kBof || h.length < 4)
        wb.fail(WorkbookError::Kind::Damaged, "Der Datenstrom beginnt nicht mit einem BOF-Datensatz", 0);
    const std::uint16_t version = ReadU16(stream.data() + h.bodyOffset());
    if (version == kBiff8Version)
        wb.biff8 = true;
    else if (version != kBiff5Version)
        wb.fail(WorkbookError::Kind::Damaged,
                "Diese Excel-Version wird nicht unterstützt (BOF-Version " + std::to_string(version) + ")", 0);
    if (ReadU16(stream.data() + h.bodyOffset() + 2) != kBofGlobals)
        wb.fail(WorkbookError::Kind::Damaged, "Der Datenstrom beginnt nicht mit dem globalen Teil", 0);
}

// Needs wb.biff8 to be set already, since the version decides how the name is stored.
BoundSheet ReadBoundSheet(const WorkbookStream& wb, std::span<const std::uint8_t> stream, const RecordHeader& h)
{
    // Seven bytes are the least that holds the position (0 to 3), the type at 5 and the first byte
    // of the name field at 6.
    if (h.length < 7)
        wb.fail(WorkbookError::Kind::Damaged, "Ein BOUNDSHEET-Datensatz ist zu kurz", h.offset);
    const std::uint8_t* b = stream.data() + h.bodyOffset();
    BoundSheet bound;
    bound.recordOffset = h.offset;
    bound.position = ReadU32(b);
    bound.type = b[5];
    ContinuedReader reader(stream, h, 6);
    const bool ok = wb.biff8 ? ReadUnicodeString(reader, 1, &bound.name) : Read8BitString(reader, 1, &bound.name);
    if (!ok)
        wb.fail(WorkbookError::Kind::Damaged, "Ein Tabellenname ist abgeschnitten", h.offset);
    return bound;
}

// The globals up to their EOF: code page, sheet list, shared strings. Returns the offset
// just past the EOF.
std::size_t ReadGlobals(WorkbookStream& wb, std::span<const std::uint8_t> stream, RecordScanner& scanner,
                        std::vector<BoundSheet>& bounds)
{
    // The scanner already stands behind the BOF that ReadStreamStart took, so the first record
    // here is the second of the stream.
    RecordHeader h;
    while (scanner.next(h)) {
        switch (h.type) {
        case rec::kEof: return h.end();
        case rec::kCodePage:
            if (h.length >= 2)
                wb.codePage = ReadU16(stream.data() + h.bodyOffset());
            break;
        // No break is needed, as fail never returns.
        case rec::kFilePass: wb.fail(WorkbookError::Kind::Damaged, "Die Arbeitsmappe ist verschlüsselt", h.offset);
        case rec::kBoundSheet: bounds.push_back(ReadBoundSheet(wb, stream, h)); break;
        case rec::kSst:
            // Once strings have been read, a further SST is skipped; appending it would leave
            // strings that no index of the first table means.
            if (wb.biff8 && wb.sharedStrings.empty())
                ReadSharedStrings(wb, stream, h);
            break;
        default: break;
        }
    }
    wb.fail(WorkbookError::Kind::Damaged,
            scanner.truncated() ? "Ein Datensatz ist abgeschnitten" : "Der globale Teil endet ohne EOF-Datensatz",
            scanner.position());
}

// The substreams the sheet list names, in stream order, each with the bytes up to the
// next one. Each must begin with a BOF behind the part before it.
void ReadSubstreams(WorkbookStream& wb, const std::shared_ptr<const std::vector<std::uint8_t>>& shared,
                    std::vector<BoundSheet>& bounds, std::size_t globalsEnd)
{
    const std::span<const std::uint8_t> stream(*shared);
    // Sorts indexes and leaves bounds in workbook order, which ParseWorkbookStream needs
    // afterwards. With positions 900 and 400 the order is {1, 0}: the second entry becomes
    // substream 0, the first substream 1, and for two worksheets wb.sheets ends up as {1, 0}.
    std::vector<std::size_t> order(bounds.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bounds[a].position < bounds[b].position; });
    // Throws through fail, so the checks below act as guards. The offset reported is that of the
    // BOUNDSHEET record holding the wrong position, not the position itself.
    const auto badOffset = [&](const BoundSheet& bound, const std::string& what) {
        wb.fail(WorkbookError::Kind::BadSheetOffset,
                "Die Tabelle „" + bound.name + "“ verweist auf Position " + std::to_string(bound.position) + ", "
                    + what,
                bound.recordOffset, bound.name);
    };
    std::size_t previousEnd = globalsEnd;
    for (std::size_t k = 0; k < order.size(); ++k) {
        BoundSheet& bound = bounds[order[k]];
        // This check must come first: the subtraction in the BOF check below would wrap around for
        // a position past the end, and HeaderAt would then read outside the stream.
        if (bound.position >= stream.size())
            badOffset(bound, "hinter dem Ende des Datenstroms (Länge " + std::to_string(stream.size()) + ")");
        if (bound.position < previousEnd)
            badOffset(bound, "mitten in einen anderen Teil der Arbeitsmappe");
        if (stream.size() - bound.position < kHeaderSize || HeaderAt(stream, bound.position).type != rec::kBof)
            badOffset(bound, "an der kein Tabellenanfang (BOF-Datensatz) steht");
        Substream sheet;
        sheet.name = bound.name;
        sheet.worksheet = bound.type == 0;
        sheet.basePosition = bound.position;
        // The position is the first field of the record's body, so it lies directly behind the
        // header. assembleInto writes the sheet's new place there.
        sheet.boundSheetFields.push_back(bound.recordOffset + kHeaderSize);
        // The next entry's position has not been checked yet and may lie past the end of the
        // stream; its own turn in the loop refuses it.
        const std::size_t nextStart = k + 1 < order.size() ? bounds[order[k + 1]].position : stream.size();
        const std::size_t length =
            ScanSubstream(wb, stream.subspan(bound.position), sheet, bound.position, nextStart - bound.position);
        sheet.share(shared, bound.position, length);
        // Other substreams, such as charts, are kept only for their bytes. They never get into
        // wb.sheets, so findCell cannot reach them.
        if (!sheet.worksheet) {
            sheet.cells = {};
            sheet.rowStarts = {};
        }
        previousEnd = bound.position + length;
        // The two limits keep the range valid when the next position is wrong: not before
        // previousEnd, not past the stream. For a sheet at 400 with length 300 and the next at
        // 900, the trailer is the 200 bytes from 700 on.
        const std::size_t next = k + 1 < order.size() ? std::max<std::size_t>(nextStart, previousEnd) : stream.size();
        sheet.trailer.assign(stream.data() + previousEnd, stream.data() + std::min(next, stream.size()));
        bound.substream = wb.substreams.size();
        wb.substreams.push_back(std::move(sheet));
    }
    // Includes whatever lies between the globals' EOF and the first sheet; without sheets it is
    // the whole stream.
    const std::size_t globalsSize = order.empty() ? stream.size() : bounds[order[0]].position;
    wb.globals.assign(stream.data(), stream.data() + globalsSize);
}

} // namespace

WorkbookStream ParseWorkbookStream(std::vector<std::uint8_t> streamBytes, const std::string& streamName,
                                   const std::string& fileName, CellIndexing indexing)
{
    // Must be worked out before streamBytes is moved from, as its size is gone afterwards.
    const bool byRows =
        indexing == CellIndexing::ByRow || (indexing == CellIndexing::BySize && streamBytes.size() > kPerCellIndexUpTo);
    // All substreams refer to this one buffer through share, and it lives as long as one of them
    // still does.
    const auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(streamBytes));
    const std::span<const std::uint8_t> stream(*shared);
    WorkbookStream wb;
    wb.streamName = streamName;
    wb.fileName = fileName;
    wb.indexByRows = byRows;
    // Keeps offsets within the 32 bits in which basePosition, CellRef and rowStarts store them.
    // The names are set before this, because fail puts them into its message.
    if (stream.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        wb.fail(WorkbookError::Kind::Damaged, "Der Datenstrom ist zu groß", 0);

    RecordScanner scanner(stream);
    ReadStreamStart(wb, stream, scanner);
    std::vector<BoundSheet> bounds;
    const std::size_t globalsEnd = ReadGlobals(wb, stream, scanner, bounds);
    ReadSubstreams(wb, shared, bounds, globalsEnd);
    // Walks bounds, not substreams, so that the worksheets come in the order of the sheet list.
    for (const BoundSheet& bound : bounds)
        if (bound.type == 0)
            wb.sheets.push_back(bound.substream);
    return wb;
}

void IndexSubstream(const WorkbookStream& workbook, Substream& sheet, std::uint64_t streamPosition)
{
    // The bytes must end exactly with the EOF; anything behind it belongs in the trailer. The
    // scan's result counts from the start of the sheet, so streamPosition is added for the
    // message.
    const std::size_t end = ScanSubstream(workbook, sheet.bytes(), sheet, streamPosition, sheet.bytes().size());
    if (end != sheet.bytes().size())
        workbook.fail(WorkbookError::Kind::Damaged, "Die Tabelle hat Daten hinter ihrem EOF-Datensatz",
                      streamPosition + end, sheet.name);
}

// The row must be below rowCount, as findCell makes sure: the per-cell index also reads
// rowStarts[row + 1].
std::span<const CellRef> Substream::rowCells(const WorkbookStream& workbook, std::size_t row) const
{
    if (!cellsByRow)
        return std::span<const CellRef>(cells).subspan(rowStarts[row], rowStarts[row + 1] - rowStarts[row]);
    // All decoded rows share this one vector, and a row is remembered by index and count because
    // growth may move the cells. That is also why a returned span lasts only until the next call.
    std::vector<CellRef>& kept = decoded_.cells;
    if (row >= decoded_.rows.size())
        decoded_.rows.resize(row + 1);
    DecodedRows::Row& decoded = decoded_.rows[row];
    if (decoded.first == kNotDecoded) {
        const std::size_t first = kept.size();
        DecodeRow(workbook, *this, row, kept);
        const auto begin = kept.begin() + static_cast<std::ptrdiff_t>(first);
        const auto byColumn = [](const CellRef& a, const CellRef& b) { return a.column < b.column; };
        // Only the newly added cells are sorted. The sort must be stable: findCell takes the last
        // of several records for a column.
        if (!std::is_sorted(begin, kept.end(), byColumn))
            std::stable_sort(begin, kept.end(), byColumn);
        // A row without cells gets count 0 but a real first, so it counts as decoded and is not
        // read again. If the first row read has 3 cells it gets {0, 3}, and a next one with 4 gets
        // {3, 4}.
        decoded = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(kept.size() - first)};
    }
    return std::span<const CellRef>(kept).subspan(decoded.first, decoded.count);
}

const CellRef* WorkbookStream::findCell(std::size_t sheet, std::size_t row, std::size_t column) const
{
    if (sheet >= sheets.size())
        return nullptr;
    const Substream& s = substreams[sheets[sheet]];
    if (row >= s.rowCount || column >= s.columnCount)
        return nullptr;
    const std::span<const CellRef> cells = s.rowCells(*this, row);
    // Most rows hold their cells from column 0 without gaps: try that place first.
    if (column < cells.size() && cells[column].column == column
        && (column + 1 == cells.size() || cells[column + 1].column != column))
        return &cells[column];
    // Finds the place behind the last cell whose column is not greater. In a row with columns 0,
    // 2, 5, 5, column 5 gives the end and so the second 5; column 3 gives the place behind 2,
    // which does not match, so there is no cell.
    const auto it = std::upper_bound(cells.begin(), cells.end(), column,
                                     [](std::size_t c, const CellRef& cell) { return c < cell.column; });
    if (it == cells.begin())
        return nullptr;
    // The last record for a cell counts, as in the programs that write such files.
    const CellRef& last = *(it - 1);
    return last.column == column ? &last : nullptr;
}

// The reference must come from the index of the sheet's present bytes, since its offsets are
// followed without checks.
CellContent WorkbookStream::content(const Substream& sheet, const CellRef& cell) const
{
    const std::span<const std::uint8_t> bytes = sheet.bytes();
    switch (cell.source) {
    case CellSource::Blank: return CellContent::emptyCell();
    case CellSource::Ascii:
        return CellContent::textCell(
            std::string(reinterpret_cast<const char*>(bytes.data() + cell.value), cell.valuePos));
    case CellSource::Text8:
    case CellSource::TextUnicode: {
        const RecordHeader header = HeaderAt(bytes, cell.value);
        const std::uint8_t* body = bytes.data() + header.bodyOffset();
        std::string text;
        // The inline readers work on the one record's body; where they decline, the
        // ContinuedReader below starts again at the same place.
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
    case CellSource::SstText: return CellContent::textCell(sharedStrings[cell.value]);
    case CellSource::Rk: return CellContent::numberCell(RkValue(ReadU32(bytes.data() + cell.value)));
    case CellSource::Number: return CellContent::numberCell(ReadF64(bytes.data() + cell.value));
    // Kind::Other keeps a boolean or error apart from a text cell that spells the same word.
    case CellSource::Boolean: return {CellContent::Kind::Other, cell.value != 0 ? "WAHR" : "FALSCH"};
    case CellSource::Error: return {CellContent::Kind::Other, ErrorText(cell.value)};
    case CellSource::EmptyText: return CellContent::textCell({});
    }
    return CellContent::emptyCell();
}

// Has to add up the same parts that assembleInto hands out; moving positions there changes no
// lengths.
std::size_t WorkbookStream::assembledSize() const
{
    std::size_t total = globals.size();
    for (const Substream& s : substreams)
        total += s.bytes().size() + s.trailer.size();
    return total;
}

// Goes over the substreams twice: the globals leave first, yet their position fields need the
// place of every sheet behind them.
void WorkbookStream::assembleInto(const ByteSink& sink) const
{
    // Where each substream lands, for the sheet list's position fields in the globals.
    std::vector<std::uint8_t> head = globals;
    std::vector<std::uint32_t> positions;
    positions.reserve(substreams.size());
    std::size_t position = globals.size();
    for (const Substream& s : substreams) {
        positions.push_back(static_cast<std::uint32_t>(position));
        for (std::size_t field : s.boundSheetFields)
            if (field + 4 <= head.size())
                WriteU32(head.data() + field, static_cast<std::uint32_t>(position));
        position += s.bytes().size() + s.trailer.size();
    }
    sink(head);

    // BIFF8 stores the two row bounds of INDEX in four bytes each, BIFF5 in two, which shifts the
    // fields behind them by four.
    const std::size_t arrayStart = biff8 ? 16 : 12;
    const std::size_t defColWidthField = biff8 ? 12 : 8;
    for (std::size_t i = 0; i < substreams.size(); ++i) {
        const Substream& s = substreams[i];
        const std::span<const std::uint8_t> bytes = s.bytes();
        // For a sheet moved from 1000 to 900, delta is 2^32 - 100, and an entry of 1200 becomes
        // 1100. basePosition itself stays, so a later call starts from the same base.
        const std::uint32_t delta = positions[i] - s.basePosition; // modulo 2^32, added back below
        if (delta == 0 || !s.indexRecord || *s.indexRecord + kHeaderSize > bytes.size()) {
            sink(bytes);
        } else {
            // The INDEX record holds absolute stream positions: a moved sheet gets them moved.
            const std::size_t at = *s.indexRecord;
            // Cut to what the sheet holds, so that the copy below cannot run past its end.
            const std::size_t length =
                std::min<std::size_t>(ReadU16(bytes.data() + at + 2), bytes.size() - at - kHeaderSize);
            // Patched in a copy, because the sheet's bytes may be the shared stream that other
            // substreams and copies read.
            std::vector<std::uint8_t> index(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(at + kHeaderSize + length));
            std::uint8_t* body = index.data() + kHeaderSize;
            // Zero means that there is no such position and must stay zero.
            if (length >= defColWidthField + 4 && ReadU32(body + defColWidthField) != 0)
                WriteU32(body + defColWidthField, ReadU32(body + defColWidthField) + delta);
            // A BIFF8 body of 24 bytes has entries at 16 and 20; an incomplete one at the end
            // stays as it is.
            for (std::size_t p = arrayStart; p + 4 <= length; p += 4)
                WriteU32(body + p, ReadU32(body + p) + delta);
            sink(bytes.first(at));
            sink(index);
            sink(bytes.subspan(at + index.size()));
        }
        sink(s.trailer);
    }
}

} // namespace lum
