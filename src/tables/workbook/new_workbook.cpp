#include "tables/workbook/new_workbook.hpp"

#include "tables/workbook/biff_records.hpp"
#include "tables/workbook/biff_text.hpp"
#include "tables/workbook/sheet_layout.hpp"
#include "tables/workbook/workbook_error.hpp"

#include "common/cp1252.hpp"
#include "common/number_text.hpp"

#include <algorithm>

namespace lum {
namespace {

using namespace biff;

constexpr std::uint16_t kBuildId = 2412; // Excel 5.0's build and year, so readers take the file as BIFF5
constexpr std::uint16_t kBuildYear = 1993;
constexpr std::uint16_t kGeneralXf = 15; // default cell format
constexpr std::uint16_t kTextXf = 16;    // cell format "@", so that edits in a spreadsheet stay text
constexpr std::size_t kMaxRows = 16384;  // Excel 5.0's sheet size
constexpr std::size_t kMaxColumns = 256;
constexpr std::size_t kRowsPerBlock = 32;

[[noreturn]] void Refuse(const std::string& why)
{
    throw WorkbookError(WorkbookError::Kind::WriteFailed, {},
                        "Die neue Arbeitsmappe lässt sich nicht anlegen: " + why + ".");
}

// Appends records to a vector it only refers to, which must outlive the writer. Each body is
// collected in a vector of its own first, because the record header ahead of it states its length.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    template <typename Fill>
    void record(std::uint16_t type, Fill fill)
    {
        std::vector<std::uint8_t> body;
        ByteWriter w(body);
        fill(w);
        AppendRecord(out_, type, body);
    }
    void u16Record(std::uint16_t type, std::uint16_t value)
    {
        record(type, [&](ByteWriter& w) { w.u16(value); });
    }
    void empty(std::uint16_t type) { AppendRecord(out_, type, {}); }
    std::size_t size() const { return out_.size(); }

private:
    std::vector<std::uint8_t>& out_;
};

void Bof(RecordWriter& r, std::uint16_t kind)
{
    r.record(rec::kBof, [&](ByteWriter& w) {
        w.u16(kBiff5Version);
        w.u16(kind);
        w.u16(kBuildId);
        w.u16(kBuildYear);
    });
}

void StyleXf(ByteWriter& w, bool normal)
{
    w.u16(0);                        // font
    w.u16(0);                        // number format "General"
    w.u16(0xFFF5);                   // locked, style XF, no parent
    w.u16(normal ? 0x0020 : 0xF420); // bottom aligned; other styles take only what they set
    w.u32(0x000020C0);               // automatic pattern colours, no fill
    w.u32(0);                        // no borders
}

void CellXf(ByteWriter& w, std::uint16_t format)
{
    w.u16(0);
    w.u16(format);
    w.u16(0x0001); // locked, parent style XF 0
    // A format other than General also sets 0x0400, which marks the number format as the cell's
    // own rather than the parent style's.
    w.u16(format != 0 ? 0x0420 : 0x0020);
    w.u32(0x000020C0);
    w.u32(0);
}

// The records before the fonts: the writing program, the code page, no protection,
// the workbook window and the calculation settings.
void WorkbookSettings(RecordWriter& r)
{
    Bof(r, kBofGlobals);
    r.empty(rec::kInterfaceHdr);
    r.u16Record(rec::kMms, 0);
    r.empty(rec::kInterfaceEnd);
    r.record(rec::kWriteAccess, [](ByteWriter& w) { // the writing program, blank padded
        const std::string name = "LUM";
        w.u8(static_cast<std::uint8_t>(name.size()));
        for (char c : name)
            w.u8(static_cast<std::uint8_t>(c));
        for (std::size_t i = name.size() + 1; i < 31; ++i)
            w.u8(' ');
    });
    r.u16Record(rec::kCodePage, 1252);
    r.u16Record(rec::kFnGroupCount, 14);
    r.u16Record(rec::kWindowProtect, 0);
    r.u16Record(rec::kProtect, 0);
    r.u16Record(rec::kPassword, 0);
    r.record(rec::kWindow1, [](ByteWriter& w) {
        w.u16(0x0168);
        w.u16(0x001E);
        w.u16(0x3A5C);
        w.u16(0x23BE);
        w.u16(0x0038); // horizontal and vertical scroll bars, sheet tabs
        w.u16(0);      // active sheet
        w.u16(0);      // first visible tab
        w.u16(1);      // selected tabs
        w.u16(0x0258); // tab bar width ratio
    });
    r.u16Record(rec::kBackup, 0);
    r.u16Record(rec::kHideObj, 0);
    r.u16Record(rec::kDateMode, 0);  // 1900
    r.u16Record(rec::kPrecision, 1); // as shown
    r.u16Record(rec::kRefreshAll, 0);
    r.u16Record(rec::kBookBool, 0);
}

// Arial 10 pt regular, bold, italic and bold italic.
void Fonts(RecordWriter& r)
{
    for (const int style : {0, 1, 2, 3}) {
        r.record(rec::kFont, [&](ByteWriter& w) {
            const std::string name = "Arial";
            w.u16(200); // 10 pt
            w.u16(static_cast<std::uint16_t>((style & 0x2) ? 0x0002 : 0));
            w.u16(0x7FFF); // automatic colour
            w.u16(static_cast<std::uint16_t>((style & 0x1) ? 700 : 400));
            w.u16(0); // no super- or subscript
            w.u8(0);  // no underline
            w.u8(2);  // swiss family
            w.u8(0);  // ANSI character set
            w.u8(0);
            w.u8(static_cast<std::uint8_t>(name.size()));
            for (char c : name)
                w.u8(static_cast<std::uint8_t>(c));
        });
    }
}

// The 15 style XFs, the cell formats kGeneralXf and kTextXf, and the built-in "Normal".
void Formats(RecordWriter& r)
{
    for (int i = 0; i < 15; ++i)
        r.record(rec::kXf, [&](ByteWriter& w) { StyleXf(w, i == 0); });
    r.record(rec::kXf, [](ByteWriter& w) { CellXf(w, 0); });
    r.record(rec::kXf, [](ByteWriter& w) { CellXf(w, 0x31); }); // "@"
    r.record(rec::kStyle, [](ByteWriter& w) {
        w.u16(0x8000);
        w.u8(0);
        w.u8(0xFF);
    });
}

// One BOUNDSHEET per sheet; boundSheetFields gets the place of each one's stream
// position, which is only known once the sheets before it are written.
void BoundSheets(RecordWriter& r, const std::vector<NewSheet>& sheets, std::vector<std::size_t>& boundSheetFields)
{
    for (const NewSheet& sheet : sheets) {
        const Cp1252Text name = Utf8ToCp1252(sheet.name);
        if (name.bytes.empty() || name.bytes.size() > 31)
            Refuse("Der Tabellenname „" + sheet.name + "“ ist leer oder länger als 31 Zeichen");
        boundSheetFields.push_back(r.size() + kHeaderSize);
        r.record(rec::kBoundSheet, [&](ByteWriter& w) {
            w.u32(0); // filled in once the sheet's position is known
            w.u8(0);  // visible
            w.u8(0);  // worksheet
            w.u8(static_cast<std::uint8_t>(name.bytes.size()));
            for (char c : name.bytes)
                w.u8(static_cast<std::uint8_t>(c));
        });
    }
}

std::vector<std::uint8_t> Globals(const std::vector<NewSheet>& sheets, std::vector<std::size_t>& boundSheetFields)
{
    std::vector<std::uint8_t> out;
    RecordWriter r(out);
    WorkbookSettings(r);
    Fonts(r);
    Formats(r);
    BoundSheets(r, sheets, boundSheetFields);
    r.record(rec::kCountry, [](ByteWriter& w) { // Germany
        w.u16(49);
        w.u16(49);
    });
    r.empty(rec::kEof);
    return out;
}

std::vector<std::uint8_t> CellRecord(std::uint32_t row, std::uint16_t column, const CellContent& cell)
{
    std::vector<std::uint8_t> body;
    ByteWriter w(body);
    w.u16(static_cast<std::uint16_t>(row));
    w.u16(column);
    std::vector<std::uint8_t> record;
    if (cell.kind == CellContent::Kind::Number) {
        w.u16(kGeneralXf);
        const double value = DecimalTextValue(cell.text);
        std::uint32_t rk = 0;
        if (ToRk(value, rk)) {
            w.u32(rk);
            AppendRecord(record, rec::kRk, body);
        } else {
            w.f64(value);
            AppendRecord(record, rec::kNumber, body);
        }
        return record;
    }
    w.u16(kTextXf);
    Append8BitString(body, cell.text);
    if (body.size() > kMaxBodyBiff5)
        Refuse("Ein Text ist zu lang für eine Zelle");
    AppendRecord(record, rec::kLabel, body);
    return record;
}

// The rows and columns that hold cells: [rowMin, rowEnd) and [columnMin, columnEnd),
// all 0 for a sheet without cells.
struct CellBounds {
    std::size_t rowMin = 0, rowEnd = 0, columnMin = 0, columnEnd = 0;
};

CellBounds BoundsOf(const NewSheet& sheet)
{
    if (sheet.rows.size() > kMaxRows)
        Refuse("Die Tabelle „" + sheet.name + "“ hat mehr als 16384 Zeilen");
    CellBounds bounds{sheet.rows.size(), 0, kMaxColumns, 0};
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& cells = sheet.rows[r];
        if (cells.size() > kMaxColumns)
            Refuse("Die Tabelle „" + sheet.name + "“ hat mehr als 256 Spalten");
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].kind == CellContent::Kind::Empty)
                continue;
            bounds.rowMin = std::min(bounds.rowMin, r);
            bounds.rowEnd = std::max(bounds.rowEnd, r + 1);
            bounds.columnMin = std::min(bounds.columnMin, c);
            bounds.columnEnd = std::max(bounds.columnEnd, c + 1);
        }
    }
    if (bounds.rowEnd == 0)
        bounds.rowMin = bounds.columnMin = 0;
    return bounds;
}

// The records before the cells: BOF, INDEX, the calculation and print settings and
// DIMENSIONS.
void SheetHead(RecordWriter& head, const CellBounds& bounds)
{
    Bof(head, kBofWorksheet);
    head.record(rec::kIndex, [&](ByteWriter& w) {
        w.u32(0);
        w.u16(static_cast<std::uint16_t>(bounds.rowMin));
        w.u16(static_cast<std::uint16_t>(bounds.rowEnd));
        w.u32(0);
    });
    head.u16Record(rec::kCalcMode, 1); // automatic
    head.u16Record(rec::kCalcCount, 100);
    head.u16Record(rec::kRefMode, 1); // A1
    head.u16Record(rec::kIteration, 0);
    head.record(rec::kDelta, [](ByteWriter& w) { w.f64(0.001); });
    head.u16Record(rec::kSaveRecalc, 1);
    head.u16Record(rec::kPrintHeaders, 0);
    head.u16Record(rec::kPrintGridlines, 0);
    head.u16Record(rec::kGridSet, 1);
    head.record(rec::kGuts, [](ByteWriter& w) {
        w.u32(0);
        w.u32(0);
    });
    head.record(rec::kDefaultRowHeight, [](ByteWriter& w) {
        w.u16(0);
        w.u16(255);
    });
    head.u16Record(rec::kWsBool, 0x04C1);
    head.u16Record(rec::kDefColWidth, 8);
    head.record(rec::kDimensions, [&](ByteWriter& w) {
        w.u16(static_cast<std::uint16_t>(bounds.rowMin));
        w.u16(static_cast<std::uint16_t>(bounds.rowEnd));
        w.u16(static_cast<std::uint16_t>(bounds.columnMin));
        w.u16(static_cast<std::uint16_t>(bounds.columnEnd));
        w.u16(0);
    });
}

// The cells of each row that has any, with its ROW record, in blocks of kRowsPerBlock rows.
void RowBlocksOf(const NewSheet& sheet, std::vector<LayoutBlock>& blocks)
{
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& cells = sheet.rows[r];
        std::vector<LayoutCell> rowCells;
        std::uint16_t first = 0, end = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].kind == CellContent::Kind::Empty)
                continue;
            const auto column = static_cast<std::uint16_t>(c);
            if (rowCells.empty())
                first = column;
            end = static_cast<std::uint16_t>(column + 1);
            rowCells.push_back({static_cast<std::uint32_t>(r), column, column, true,
                                CellRecord(static_cast<std::uint32_t>(r), column, cells[c])});
        }
        if (rowCells.empty())
            continue;
        if (blocks.empty() || blocks.back().rows.back().row / kRowsPerBlock != r / kRowsPerBlock)
            blocks.push_back({{}, {}, true, {}, true});
        LayoutBlock& block = blocks.back();
        block.rows.push_back(
            {static_cast<std::uint32_t>(r), NewRowRecord(static_cast<std::uint32_t>(r), first, end, 255)});
        for (LayoutCell& cell : rowCells)
            block.cells.push_back(std::move(cell));
    }
}

void SheetTail(RecordWriter& tail, bool selected)
{
    tail.record(rec::kWindow2, [&](ByteWriter& w) {
        // Grid lines, headers, zeros, outline symbols; the first sheet is the selected one.
        w.u16(selected ? 0x06B6 : 0x00B6);
        w.u16(0);
        w.u16(0);
        w.u32(0x40);
    });
    tail.empty(rec::kEof);
}

SheetLayout SheetOf(const NewSheet& sheet, bool selected)
{
    const CellBounds bounds = BoundsOf(sheet);
    SheetLayout layout;
    layout.usesRows = layout.usesDbCells = true;
    RecordWriter head(layout.head);
    SheetHead(head, bounds);
    RowBlocksOf(sheet, layout.blocks);
    RecordWriter tail(layout.tail);
    SheetTail(tail, selected);
    return layout;
}

} // namespace

std::vector<std::uint8_t> NewBiff5Stream(const std::vector<NewSheet>& sheets)
{
    std::vector<std::size_t> boundSheetFields;
    std::vector<std::uint8_t> stream = Globals(sheets, boundSheetFields);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Taken before the sheet is appended, so it is the offset of the sheet's BOF from the
        // start of the stream.
        const auto position = static_cast<std::uint32_t>(stream.size());
        // The address is worked out anew for each sheet, since the insert below may move the
        // stream's memory; the noted offsets stay valid.
        WriteU32(stream.data() + boundSheetFields[i], position);
        const std::vector<std::uint8_t> sheet = JoinSheet(SheetOf(sheets[i], i == 0), position);
        stream.insert(stream.end(), sheet.begin(), sheet.end());
    }
    return stream;
}

} // namespace lum
