/*
 * Tests reading and writing at the level of single cell records, on workbooks put together in
 * memory. Builders such as LabelRecord and FormulaRecord make the records, SheetOf and Joined line
 * them up, and OneSheetStream with CompoundWith wraps them into a file. Some tests check that the
 * record kinds read and can be written over, others that cells are found alike whether the parser
 * indexes them by row or one by one. Writes are checked by reading the bytes again, and in places
 * against the xls dump. The last tests cover the other streams of the file and copies of a
 * document.
 */
#include "crafted_workbooks.hpp"
#include "workbook_test_support.hpp"

#include "support/test_paths.hpp"
#include "tables/workbook/compound_file.hpp"
#include "tables/workbook/workbook_stream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace lum {
namespace {

using Kind = CellContent::Kind;

struct ExpectedCell {
    std::size_t row;
    std::size_t column;
    Kind kind;
    std::string text;
};

// Looks at the listed cells of sheet 0 and nothing else, so a stray cell elsewhere goes unnoticed;
// ExpectSheet below is the one that checks a full sheet.
void ExpectCells(const WorkbookDocument& doc, const std::vector<ExpectedCell>& cells)
{
    for (const ExpectedCell& e : cells) {
        const CellContent actual = doc.cell(0, e.row, e.column);
        EXPECT_EQ(actual.kind, e.kind) << e.row << "/" << e.column;
        EXPECT_EQ(actual.text, e.text) << e.row << "/" << e.column;
    }
}

TEST(WorkbookRecords, EveryCellRecordKindReads)
{
    const WorkbookDocument doc = WorkbookDocument::fromBytes(test::Biff5RecordKinds(), "kinds.xls");
    // Cell 9/9 lies outside both counts and must read as empty rather than fail. The euro sign in
    // 4/0 tells code page 1252 from Latin-1, which has none. Booleans and errors come as
    // Kind::Other with German texts.
    EXPECT_EQ(doc.rowCount(0), 5u);
    EXPECT_EQ(doc.columnCount(0), 4u);
    ExpectCells(doc, {
                         {0, 0, Kind::Number, "1"},
                         {0, 1, Kind::Number, "2"}, // MULRK
                         {0, 2, Kind::Number, "3"},
                         {0, 3, Kind::Number, "4"},
                         {1, 0, Kind::Empty, ""},
                         {1, 2, Kind::Empty, ""}, // MULBLANK
                         {1, 3, Kind::Text, "x"},
                         {2, 0, Kind::Text, "Ergebnis"}, // FORMULA + STRING
                         {2, 1, Kind::Number, "2.5"},
                         {2, 2, Kind::Other, "WAHR"},
                         {2, 3, Kind::Other, "#DIV/0!"},
                         {3, 0, Kind::Other, "FALSCH"}, // BOOLERR
                         {3, 1, Kind::Other, "#NV"},
                         {3, 2, Kind::Number, "-1.25"}, // NUMBER
                         {3, 3, Kind::Text, "fett"},    // RSTRING
                         {4, 0, Kind::Text, "ä€"},      // code page 1252 without a CODEPAGE record
                         {4, 1, Kind::Empty, ""},
                         {9, 9, Kind::Empty, ""},
                     });
}

TEST(WorkbookRecords, SharedStringsSplitOverContinueRecordsRead)
{
    // true splits the formatting runs of a string as well, so this file goes through our reader
    // alone and gets no xls dump check.
    const WorkbookDocument doc = WorkbookDocument::fromBytes(test::Biff8SplitStrings(true), "split.xls");
    ExpectCells(
        doc,
        {{0, 0, Kind::Text, "Größe"}, {0, 1, Kind::Text, "Ωx"}, {0, 2, Kind::Text, "abc"}, {1, 0, Kind::Text, "Zoë"}});
}

// The file goes to disk for the dump tool and the same bytes go to our reader. The ASSERT on the
// sheet count keeps the loop within both lists.
void ExpectXlsDumpAgrees(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    test::ScratchDir scratch;
    test::WriteBytes(scratch / name, bytes);
    const test::DumpedWorkbook ours = test::DumpWithOurReader(WorkbookDocument::fromBytes(bytes, name));
    const test::DumpedWorkbook theirs = test::DumpWithXlsDump(scratch / name);
    EXPECT_EQ(theirs.names, ours.names);
    ASSERT_EQ(theirs.sheets.size(), ours.sheets.size());
    for (std::size_t s = 0; s < ours.sheets.size(); ++s)
        EXPECT_EQ(theirs.sheets[s], ours.sheets[s]) << name;
}

TEST(WorkbookRecords, WritesOverEveryCellRecordKind)
{
    WorkbookDocument doc = WorkbookDocument::fromBytes(test::Biff5RecordKinds(), "kinds.xls");
    // Inside, at the end and at the start of MULRK and MULBLANK, over formulas of every
    // result kind, BOOLERR and RSTRING: afterwards only texts and numbers are left, and
    // only ASCII (xlrd reads a file without CODEPAGE as ASCII).
    const std::vector<ExpectedCell> writes = {
        {0, 1, Kind::Text, "m"},  {0, 3, Kind::Text, "e"},  {1, 0, Kind::Text, "b0"},  {1, 1, Kind::Text, "b1"},
        {2, 0, Kind::Text, "f0"}, {2, 2, Kind::Text, "f2"}, {2, 3, Kind::Text, "f3"},  {3, 0, Kind::Text, "w"},
        {3, 1, Kind::Text, "n"},  {3, 3, Kind::Text, "r"},  {5, 5, Kind::Text, "neu"}, {4, 0, Kind::Text, "ascii"}};
    for (const ExpectedCell& w : writes)
        doc.setText(0, w.row, w.column, w.text);
    const WorkbookDocument again = WorkbookDocument::fromBytes(doc.toBytes(), "kinds.xls");
    ExpectCells(again, writes);
    // Neighbours of the written cells must survive: columns 1 and 3 of the MULRK over columns 0 to
    // 3 were written, and columns 0 and 2 keep their 1 and 3.
    ExpectCells(again, {{0, 0, Kind::Number, "1"},
                        {0, 2, Kind::Number, "3"},
                        {1, 2, Kind::Empty, ""},
                        {2, 1, Kind::Number, "2.5"},
                        {3, 2, Kind::Number, "-1.25"}});
    EXPECT_EQ(again.rowCount(0), 6u);
    ExpectXlsDumpAgrees(doc.toBytes(), "kinds.xls");

    // The same writes at once: a run split by one write still takes the next.
    WorkbookDocument together = WorkbookDocument::fromBytes(test::Biff5RecordKinds(), "kinds.xls");
    std::vector<WorkbookDocument::CellWrite> cells;
    for (const ExpectedCell& w : writes)
        cells.push_back({w.row, w.column, w.text});
    together.setTexts(0, cells);
    // Equal byte for byte to the file of the single writes, which is stricter than equal cells.
    EXPECT_EQ(together.toBytes(), doc.toBytes());
}

// Sheets whose records a second reading groups into row blocks other than where the
// written cells were first put: cells written at once must land where writes one by one
// (each file read again) land them, and make the same file.
struct ReadAgainCase {
    const char* what;
    std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> records; // type and body
    std::vector<WorkbookDocument::CellWrite> writes;
    // Cells not written to, with the content they must keep.
    std::vector<ExpectedCell> kept;
};

TEST(WorkbookRecords, CellsWrittenAtOnceLandWhereWritesOneByOneLandThem)
{
    using test::Cat;
    using test::Le16;
    using Record = std::pair<std::uint16_t, std::vector<std::uint8_t>>;
    // A ROW that claims column 0 alone (end 1), so that a write further right has to widen it.
    const auto row = [](std::uint32_t r) {
        return Record{0x0208, Cat({Le16(r), Le16(0), Le16(1), Le16(255), Le16(0), Le16(0), Le16(0x0100), Le16(15)})};
    };
    const auto label = [](std::uint32_t r, const char* text) {
        const auto length = static_cast<std::uint32_t>(std::strlen(text));
        return Record{0x0204, Cat({Le16(r), Le16(0), Le16(15), Le16(length), test::Text(text)})};
    };
    const Record dimensions{0x0200, Cat({Le16(0), Le16(41), Le16(0), Le16(1), Le16(0)})};
    // Twelve bytes: the BIFF5 head with rows 0 to 40 and no DBCELL offsets behind it.
    const Record index{0x020B, Cat({test::Le32(0), Le16(0), Le16(41), test::Le32(0)})};
    const Record note{0x001C, Cat({Le16(10), Le16(0), Le16(0), Le16(1), Le16(0)})};
    const ReadAgainCase cases[] = {
        {"a NOTE before the first cell of a block: the new cell in front takes it",
         {dimensions, row(10), note, label(10, "x")},
         {{0, 0, "a"}, {0, 5, "b"}},
         {{10, 0, Kind::Text, "x"}}},
        {"ROW records without cells or DBCELL: new rows far below join their block",
         {index, dimensions, row(0), row(1), row(2)},
         {{10480, 7, "a"}, {4323, 3, "b"}, {0, 1, "c"}},
         {}},
        {"a NOTE before the first cell, then a new ROW in its block: it reads as of the last ROW",
         {dimensions, row(0), row(1), note, label(1, "x")},
         {{5, 0, "a"}, {1, 5, "b"}},
         {{1, 0, Kind::Text, "x"}}},
        {"an INDEX without its row fields: the first write widens it too",
         {Record{0x020B, {}}, dimensions, row(0), label(0, "x")},
         {{3, 0, "a"}, {7, 1, "b"}},
         {{0, 0, Kind::Text, "x"}}},
        {"a sheet without cells and a DBCELL further on: the first cell's block takes it",
         {dimensions, Record{0x00D7, test::Le32(0)}},
         {{10, 0, "a"}, {3, 1, "b"}, {70, 2, "c"}},
         {}},
        {"cells before any ROW record: a new block in front of them takes them in",
         {dimensions, label(5, "x"), row(40), label(40, "y")},
         {{0, 0, "a"}, {5, 2, "b"}, {3, 1, "c"}},
         {{5, 0, Kind::Text, "x"}, {40, 0, Kind::Text, "y"}}},
        {"a cell stored twice: the last record is the one written, again and again",
         {dimensions, row(1), row(2), label(1, "x"), label(2, "y"), label(1, "z")},
         {{1, 0, "a"}, {2, 0, "b"}, {1, 0, "c"}},
         {}},
        {"a MULBLANK run split by a write: later writes find its parts",
         {dimensions, row(2), Record{0x00BE, Cat({Le16(2), Le16(0), Le16(15), Le16(15), Le16(15), Le16(15), Le16(3)})}},
         {{2, 1, "a"}, {2, 2, "b"}, {2, 0, "c"}, {2, 1, "d"}},
         {{2, 3, Kind::Empty, ""}}},
    };
    // The cells use XF 15, so it takes sixteen XF records for that index to exist.
    test::Records globals;
    for (int i = 0; i < 16; ++i)
        globals.add(0x00E0, Cat({Le16(0), Le16(0), Le16(0xFFF5), Le16(0x0020), test::Le32(0x20C0), test::Le32(0)}));
    for (const ReadAgainCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::Records sheet;
        for (const auto& [type, body] : c.records)
            sheet.add(type, body);
        const std::vector<std::uint8_t> file = test::CompoundWith("Book", test::OneSheetStream(false, globals, sheet));

        WorkbookDocument oneByOne = WorkbookDocument::fromBytes(file, "case.xls");
        for (const WorkbookDocument::CellWrite& w : c.writes) {
            oneByOne.setText(0, w.row, w.column, w.utf8);
            // Written out and read back after each write, so that the next one starts from the row
            // blocks as a reader finds them, not from what the last write left in memory.
            oneByOne = WorkbookDocument::fromBytes(oneByOne.toBytes(), "case.xls");
        }
        WorkbookDocument together = WorkbookDocument::fromBytes(file, "case.xls");
        together.setTexts(0, c.writes);
        EXPECT_EQ(together.toBytes(), oneByOne.toBytes());
        std::vector<ExpectedCell> expected = c.kept;
        // A write becomes an expectation if no later one goes to the same cell. In the case of the
        // cell stored twice, 1/0 is written "a" and then "c", so "a" is dropped and "c" expected.
        for (auto w = c.writes.begin(); w != c.writes.end(); ++w) {
            const bool writtenAgain = std::any_of(w + 1, c.writes.end(), [&](const WorkbookDocument::CellWrite& later) {
                return later.row == w->row && later.column == w->column;
            });
            if (!writtenAgain)
                expected.push_back({w->row, w->column, Kind::Text, std::string(w->utf8)});
        }
        // Equal bytes could still be equally wrong, so the contents are checked too.
        ExpectCells(WorkbookDocument::fromBytes(together.toBytes(), "case.xls"), expected);
    }
}

// Cell records for sheets put together row by row (BIFF5, XF 15).
using Record = std::pair<std::uint16_t, std::vector<std::uint8_t>>;

// The six bytes that open a cell record: row, column and XF index, 16 bits each.
std::vector<std::uint8_t> At(std::uint32_t row, std::uint32_t column)
{
    return test::Cat({test::Le16(row), test::Le16(column), test::Le16(15)});
}
// An RK number: bit 1 marks a whole number, held in the upper 30 bits. 5 gives 5 × 4 + 2 = 22, and
// -3 gives -12 | 2, stored as 0xFFFFFFF6. Bit 0, which would mean a value in hundredths, stays
// clear.
std::vector<std::uint8_t> RkOf(int value) { return test::Le32(static_cast<std::uint32_t>(value << 2) | 2u); }
// The double's bit pattern as 8 little-endian bytes, low half first. memcpy takes the bits without
// breaking the aliasing rules. 2.5 is 0x4004000000000000, so its bytes end in 04 40.
std::vector<std::uint8_t> DoubleOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return test::Cat(
        {test::Le32(static_cast<std::uint32_t>(bits)), test::Le32(static_cast<std::uint32_t>(bits >> 32))});
}
// The length counts bytes, which equal characters in a one-byte code page. Texts with other than
// ASCII letters are therefore passed in code page 1252, as in "sp\xE4t", and not in UTF-8.
Record LabelRecord(std::uint32_t row, std::uint32_t column, const std::string& text)
{
    return {0x0204,
            test::Cat({At(row, column), test::Le16(static_cast<std::uint32_t>(text.size())), test::Text(text)})};
}
Record RkRecord(std::uint32_t row, std::uint32_t column, int value)
{
    return {0x027E, test::Cat({At(row, column), RkOf(value)})};
}
Record NumberRecord(std::uint32_t row, std::uint32_t column, double value)
{
    return {0x0203, test::Cat({At(row, column), DoubleOf(value)})};
}
Record BlankRecord(std::uint32_t row, std::uint32_t column) { return {0x0201, At(row, column)}; }
// Row and first column, six bytes per value, then the last column. MulRkRecord(2, 0, {7, 8, 9})
// ends in 0 + 3 - 1 = 2 and has 4 + 18 + 2 = 24 bytes. At least one value is needed, as an empty
// list would put the last column before the first.
Record MulRkRecord(std::uint32_t row, std::uint32_t first, std::initializer_list<int> values)
{
    std::vector<std::uint8_t> body = test::Cat({test::Le16(row), test::Le16(first)});
    for (int v : values)
        body = test::Cat({body, test::Le16(15), RkOf(v)});
    return {0x00BD, test::Cat({body, test::Le16(first + static_cast<std::uint32_t>(values.size()) - 1)})};
}
// Needs first <= last. Columns 2 to 4 give three XF indexes between the first and last column, 12
// bytes in all.
Record MulBlankRecord(std::uint32_t row, std::uint32_t first, std::uint32_t last)
{
    std::vector<std::uint8_t> body = test::Cat({test::Le16(row), test::Le16(first)});
    for (std::uint32_t c = first; c <= last; ++c)
        body = test::Cat({body, test::Le16(15)});
    return {0x00BE, test::Cat({body, test::Le16(last)})};
}
// A FORMULA "=1" with the given 8 result bytes; a text result (first byte 0, 0xFFFF at the
// end) takes the text of the STRING after it.
Record FormulaRecord(std::uint32_t row, std::uint32_t column, std::vector<std::uint8_t> result)
{
    return {0x0006, test::Cat({At(row, column), result, test::Le16(0), test::Le32(0), test::Le16(3), {0x1E, 1, 0}})};
}
// Other results that end in 0xFFFF are told apart by the first byte: the cases below use 1 for a
// boolean with its value in byte 2, and 3 for an empty text that has no STRING after it. Without
// 0xFFFF the 8 bytes are a double.
const std::vector<std::uint8_t> kTextResult = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
Record StringRecord(const std::string& text)
{
    return {0x0207, test::Cat({test::Le16(static_cast<std::uint32_t>(text.size())), test::Text(text)})};
}
// 0x0020 marks the BOF of a chart. Placed among cells, this pair opens and closes a nested
// substream whose records belong to the chart.
const Record kChartBof{0x0809, test::Cat({test::Le16(0x0500), test::Le16(0x0020), test::Le16(2412), test::Le16(1993)})};
const Record kChartEof{0x000A, {}};

// Each sheet gets the same DIMENSIONS, 20 rows and 8 columns, whatever its records hold. The cases
// expect other counts, such as 2 rows and 20 columns, so the counts must come from the cells.
test::Records SheetOf(const std::vector<Record>& records)
{
    test::Records sheet;
    sheet.add(0x0200, test::Cat({test::Le16(0), test::Le16(20), test::Le16(0), test::Le16(8), test::Le16(0)}));
    for (const auto& [type, body] : records)
        sheet.add(type, body);
    return sheet;
}

test::Records XfGlobals()
{
    test::Records globals;
    for (int i = 0; i < 16; ++i)
        globals.add(0x00E0, test::Cat({test::Le16(0), test::Le16(0), test::Le16(0xFFF5), test::Le16(0x0020),
                                       test::Le32(0x20C0), test::Le32(0)}));
    return globals;
}

using CellMap = std::map<std::pair<std::size_t, std::size_t>, std::pair<Kind, std::string>>;

// Every cell of sheet 0 (and one row and column beyond) as expected, read row by row and
// then column by column, so that each lookup also finds its row anew.
void ExpectSheet(const WorkbookDocument& doc, const CellMap& cells, std::size_t rows, std::size_t columns)
{
    ASSERT_EQ(doc.rowCount(0), rows);
    ASSERT_EQ(doc.columnCount(0), columns);
    const auto check = [&](std::size_t r, std::size_t c) {
        // A cell missing from the map has to be empty, so the maps need not list blanks.
        const auto found = cells.find({r, c});
        const std::pair<Kind, std::string> expected =
            found != cells.end() ? found->second : std::pair<Kind, std::string>{Kind::Empty, ""};
        const CellContent actual = doc.cell(0, r, c);
        EXPECT_EQ(actual.kind, expected.first) << r << "/" << c;
        EXPECT_EQ(actual.text, expected.second) << r << "/" << c;
    };
    for (std::size_t r = 0; r <= rows; ++r)
        for (std::size_t c = 0; c <= columns; ++c)
            check(r, c);
    for (std::size_t c = 0; c <= columns; ++c)
        for (std::size_t r = 0; r <= rows; ++r)
            check(r, c);
}

// Rows of cell records, each row's records as a spreadsheet program may write them.
struct RowGroupsCase {
    const char* what;
    // Each inner list holds one row's records in their order; Joined moves such a list as a whole.
    std::vector<std::vector<Record>> rows;
    CellMap cells;
    std::size_t rowCount;
    std::size_t columnCount;
};

// Row 1 of the first case: 20 columns backwards twice (too many to sort by chance the
// way they came), then the last records for columns 1 and 4.
std::vector<Record> LongRowBackwardsTwice()
{
    // c-- > 0 walks an unsigned c from 19 down to 0 and stops before a wrapped value is used. With
    // the three records added at the end, the row has 43 records for 20 cells.
    std::vector<Record> records;
    for (const char* text : {"a", "b"})
        for (std::uint32_t c = 20; c-- > 0;)
            records.push_back(LabelRecord(1, c, text + std::to_string(c)));
    records.push_back(LabelRecord(1, 1, "x"));
    records.push_back(LabelRecord(1, 1, "y"));
    records.push_back(BlankRecord(1, 4));
    return records;
}

// The second pass wrote "b" over "a". Column 1 ends as "y", while column 4 ends as a blank and is
// left out of the map, so ExpectSheet wants it empty. Row 0 of the same case is listed here too.
CellMap LongRowCells()
{
    CellMap cells;
    for (std::size_t c = 0; c < 20; ++c)
        if (c != 1 && c != 4)
            cells[{1, c}] = {Kind::Text, "b" + std::to_string(c)};
    cells[{1, 1}] = {Kind::Text, "y"};
    cells[{0, 0}] = {Kind::Number, "1"};
    cells[{0, 1}] = {Kind::Number, "2.5"};
    cells[{0, 2}] = {Kind::Text, "C"};
    return cells;
}

// The list is built once and returned by reference. EveryCellReadsAfterAWrite picks cases 0 to 2
// by index and joins them, which works because they use different rows, 0 to 5; this has to stay
// so when cases are added or moved.
const std::vector<RowGroupsCase>& RowGroupsCases()
{
    // Row 2 of the second case shows how later records win: the MULRK sets columns 0 to 2 to 7, 8
    // and 9 and so replaces the text in column 1, the MULBLANK empties column 2, and the last
    // LABEL gives column 4 its "z". In the CONTINUE case a LABEL declares five characters and
    // stores two; the other three come from the next record.
    static const std::vector<RowGroupsCase> cases = {
        {"columns of a row out of order and repeated: the last record for a cell counts",
         {{LabelRecord(0, 2, "c"), RkRecord(0, 0, 1), LabelRecord(0, 2, "C"), BlankRecord(0, 1),
           NumberRecord(0, 1, 2.5)},
          LongRowBackwardsTwice()},
         LongRowCells(),
         2,
         20},
        {"MULRK and MULBLANK runs over other cells of their row",
         {{LabelRecord(2, 1, "a"), MulRkRecord(2, 0, {7, 8, 9}), MulBlankRecord(2, 2, 4), LabelRecord(2, 4, "z")},
          {MulRkRecord(3, 5, {-3, 4}), LabelRecord(3, 5, "v")}},
         {{{2, 0}, {Kind::Number, "7"}},
          {{2, 1}, {Kind::Number, "8"}},
          {{2, 4}, {Kind::Text, "z"}},
          {{3, 5}, {Kind::Text, "v"}},
          {{3, 6}, {Kind::Number, "4"}}},
         4,
         7},
        {"a formula's text in the STRING after it, also past a SHRFMLA; results of other kinds",
         {{FormulaRecord(4, 0, kTextResult), Record{0x04BC, std::vector<std::uint8_t>(10, 0)}, StringRecord("Text"),
           FormulaRecord(4, 1, DoubleOf(3))},
          {FormulaRecord(5, 1, {1, 0, 1, 0, 0, 0, 0xFF, 0xFF}), FormulaRecord(5, 0, kTextResult), StringRecord("A"),
           FormulaRecord(5, 2, {3, 0, 0, 0, 0, 0, 0xFF, 0xFF})}},
         {{{4, 0}, {Kind::Text, "Text"}},
          {{4, 1}, {Kind::Number, "3"}},
          {{5, 0}, {Kind::Text, "A"}},
          {{5, 1}, {Kind::Other, "WAHR"}},
          {{5, 2}, {Kind::Text, ""}}},
         6,
         3},
        {"a chart between the cells of a row: its cells are not the sheet's; rows without cells between",
         {{LabelRecord(6, 0, "vor"), kChartBof, LabelRecord(6, 1, "Diagramm"), StringRecord("s"), kChartEof,
           LabelRecord(6, 2, "nach")},
          {RkRecord(9, 3, 5)}},
         {{{6, 0}, {Kind::Text, "vor"}}, {{6, 2}, {Kind::Text, "nach"}}, {{9, 3}, {Kind::Number, "5"}}},
         10,
         4},
        {"texts that run on into CONTINUE records at the end of a row",
         {{RkRecord(7, 1, 2), Record{0x0204, test::Cat({At(7, 0), test::Le16(5), test::Text("ab")})},
           Record{0x003C, test::Text("c\xE4"
                                     "d")}},
          {FormulaRecord(8, 0, kTextResult), Record{0x0207, test::Cat({test::Le16(4), test::Text("wx")})},
           Record{0x003C, test::Text("yz")}}},
         {{{7, 0}, {Kind::Text, "abcäd"}}, {{7, 1}, {Kind::Number, "2"}}, {{8, 0}, {Kind::Text, "wxyz"}}},
         9,
         2},
    };
    return cases;
}

// Reverses the order of the rows but not of the records within one. That order must stay, since
// the last record for a cell counts and a STRING belongs to the formula before it.
std::vector<Record> Joined(const std::vector<std::vector<Record>>& rows, bool backwards)
{
    std::vector<Record> records;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[backwards ? rows.size() - 1 - i : i];
        records.insert(records.end(), row.begin(), row.end());
    }
    return records;
}

TEST(WorkbookRecords, RowsReadAlikeInRowOrderAndGoingBackwards)
{
    for (const RowGroupsCase& c : RowGroupsCases()) {
        SCOPED_TRACE(c.what);
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(backwards ? "rows going backwards" : "rows in order");
            const std::vector<std::uint8_t> stream =
                test::OneSheetStream(false, XfGlobals(), SheetOf(Joined(c.rows, backwards)));
            // Rows in order keep a few bytes a row; rows going backwards every cell.
            const WorkbookStream parsed = ParseWorkbookStream(stream, "Book", "rows.xls", CellIndexing::ByRow);
            const Substream& sheet = parsed.substreams[parsed.sheets[0]];
            // ByRow is no more than a request: with rows going backwards the parser is expected to
            // fall back to an entry per cell.
            EXPECT_EQ(sheet.cellsByRow, !backwards);
            EXPECT_EQ(sheet.cells.empty(), !backwards);
            // A start for each row up to the last, with or without cells, and one entry more: 11
            // for the case whose last row is 9.
            EXPECT_EQ(sheet.rowStarts.size(), c.rowCount + 1);
            const std::vector<std::uint8_t> file = test::CompoundWith("Book", stream);
            for (const CellIndexing indexing : {CellIndexing::ByRow, CellIndexing::PerCell})
                ExpectSheet(WorkbookDocument::fromBytes(file, "rows.xls", indexing), c.cells, c.rowCount,
                            c.columnCount);
        }
    }
}

// Record orders whose rows go backwards in one place, read as they come.
TEST(WorkbookRecords, RowsGoingBackwardsAnywhereReadEveryCell)
{
    struct Case {
        const char* what;
        std::vector<Record> records;
        CellMap cells;
        std::size_t rowCount;
        std::size_t columnCount;
    };
    // In the first case 0/0 is stored as "a" and, after row 2, again as "d". In the last, the 9
    // that comes after row 3 replaces column 1 of the blank run in row 0, which leaves 0/0 empty.
    const Case cases[] = {
        {"a cell stored again after later rows: that last record counts",
         {LabelRecord(0, 0, "a"), LabelRecord(1, 0, "b"), LabelRecord(2, 1, "c"), LabelRecord(0, 0, "d")},
         {{{0, 0}, {Kind::Text, "d"}}, {{1, 0}, {Kind::Text, "b"}}, {{2, 1}, {Kind::Text, "c"}}},
         3,
         2},
        {"a formula's STRING after a MULRK of the next row still belongs to the formula",
         {FormulaRecord(1, 0, kTextResult), MulRkRecord(2, 0, {1, 2}), StringRecord("sp\xE4t"), RkRecord(2, 2, 3)},
         {{{1, 0}, {Kind::Text, "spät"}},
          {{2, 0}, {Kind::Number, "1"}},
          {{2, 1}, {Kind::Number, "2"}},
          {{2, 2}, {Kind::Number, "3"}}},
         3,
         3},
        {"only the last record goes back, to the first row",
         {MulBlankRecord(0, 0, 1), RkRecord(1, 0, 1), RkRecord(3, 3, 2), RkRecord(0, 1, 9)},
         {{{0, 1}, {Kind::Number, "9"}}, {{1, 0}, {Kind::Number, "1"}}, {{3, 3}, {Kind::Number, "2"}}},
         4,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> stream = test::OneSheetStream(false, XfGlobals(), SheetOf(c.records));
        const WorkbookStream parsed = ParseWorkbookStream(stream, "Book", "back.xls", CellIndexing::ByRow);
        // The index by row has to be given up for each of these. In the second case the cell rows
        // themselves never go back (1, 2, 2); there it is the late STRING, which adds to row 1
        // after row 2 has begun.
        EXPECT_FALSE(parsed.substreams[parsed.sheets[0]].cellsByRow);
        ExpectSheet(WorkbookDocument::fromBytes(test::CompoundWith("Book", stream), "back.xls", CellIndexing::ByRow),
                    c.cells, c.rowCount, c.columnCount);
    }
}

// After a write the written sheet is indexed anew: every cell reads as in the file written,
// also the row read just before the write, in a copy, and after a write is taken back.
TEST(WorkbookRecords, EveryCellReadsAfterAWrite)
{
    const std::vector<RowGroupsCase>& cases = RowGroupsCases();
    std::vector<std::vector<Record>> rows;
    CellMap cells;
    // insert would ignore a cell already in the map, but the rows of these three cases do not
    // overlap.
    for (const RowGroupsCase& c : {cases[0], cases[1], cases[2]}) {
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        cells.insert(c.cells.begin(), c.cells.end());
    }
    // Over a text, inside a MULRK, over a formula with its STRING, into a row without cells, and
    // past the last row and column. That last write is why the final sheet has 13 rows and 22
    // columns.
    const struct {
        std::size_t row;
        std::size_t column;
        const char* text;
    } writes[] = {{1, 1, "neu"}, {2, 1, "mitten"}, {4, 0, "statt Formel"}, {8, 0, "leere Zeile"}, {12, 21, "hinten"}};
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "rows going backwards" : "rows in order");
        const std::vector<std::uint8_t> file =
            test::CompoundWith("Book", test::OneSheetStream(false, XfGlobals(), SheetOf(Joined(rows, backwards))));
        WorkbookDocument doc = WorkbookDocument::fromBytes(file, "write.xls", CellIndexing::ByRow);
        CellMap expected = cells;
        const auto textAt = [&](std::size_t row, std::size_t column) {
            const auto found = expected.find({row, column});
            return found != expected.end() ? found->second.second : std::string();
        };
        for (const auto& w : writes) {
            const std::string old = textAt(w.row, w.column);
            EXPECT_EQ(doc.cell(0, w.row, w.column).text, old); // the row is at hand now
            // A write that is taken back must leave no trace, neither in the stored cell nor in
            // what was read of the row just before.
            doc.beginTentative();
            doc.setText(0, w.row, w.column, "vorläufig");
            EXPECT_EQ(doc.cell(0, w.row, w.column).text, "vorläufig");
            doc.takeBackTentative();
            EXPECT_EQ(doc.cell(0, w.row, w.column).text, old);
            // Taken before the write, this copy must go on giving the old text.
            const WorkbookDocument before = doc;
            doc.setText(0, w.row, w.column, w.text);
            expected[{w.row, w.column}] = {Kind::Text, w.text};
            EXPECT_EQ(doc.cell(0, w.row, w.column).text, w.text);
            EXPECT_EQ(before.cell(0, w.row, w.column).text, old);
        }
        // In memory and after a round trip through bytes: the index renewed by the writes and one
        // built from scratch must give the same cells.
        ExpectSheet(doc, expected, 13, 22);
        ExpectSheet(WorkbookDocument::fromBytes(doc.toBytes(), "write.xls", CellIndexing::ByRow), expected, 13, 22);
    }
}

// By size, a character workbook's stream keeps an index entry per cell, a far larger one
// (here 16383 rows of a text of 250 characters) a few bytes a row.
TEST(WorkbookRecords, ALargeStreamFindsItsCellsByRow)
{
    const std::string text(250, 'x');
    // A LABEL of 250 characters takes 4 + 8 + 250 = 262 bytes, so the sheets come to about 79
    // thousand and 4.3 million bytes, one on either side of kPerCellIndexUpTo.
    for (const std::size_t rows : {std::size_t{300}, std::size_t{16383}}) {
        SCOPED_TRACE(rows);
        std::vector<Record> records;
        for (std::size_t row = 0; row < rows; ++row)
            records.push_back(LabelRecord(static_cast<std::uint32_t>(row), 0, text));
        const std::vector<std::uint8_t> stream = test::OneSheetStream(false, XfGlobals(), SheetOf(records));
        const bool large = stream.size() > kPerCellIndexUpTo;
        // Checks the test itself: if the limit moved out of this span, both sizes would take the
        // same index.
        EXPECT_EQ(large, rows > 300);
        // No indexing argument this time, so the choice by stream size is what is tested.
        const WorkbookStream parsed = ParseWorkbookStream(stream, "Book", "large.xls");
        EXPECT_EQ(parsed.substreams[parsed.sheets[0]].cellsByRow, large);
        EXPECT_EQ(parsed.substreams[parsed.sheets[0]].cells.empty(), large);
        const WorkbookDocument doc = WorkbookDocument::fromBytes(test::CompoundWith("Book", stream), "large.xls");
        EXPECT_EQ(doc.rowCount(0), rows);
        EXPECT_EQ(doc.cell(0, rows - 1, 0).text, text);
    }
}

TEST(WorkbookRecords, Biff8WritesStoreUnicodeText)
{
    // false keeps the formatting runs whole, so that the xls dump can read the file at the end.
    WorkbookDocument doc = WorkbookDocument::fromBytes(test::Biff8SplitStrings(false), "split.xls");
    doc.setText(0, 0, 1, "ÿ");       // 8-bit
    // Ω lies above U+00FF, so the whole string needs two bytes per character, while ÿ is U+00FF
    // itself and still fits in one.
    doc.setText(0, 1, 1, "Ω und ß"); // 16-bit
    doc.setText(0, 0, 0, "3E");
    const WorkbookDocument again = WorkbookDocument::fromBytes(doc.toBytes(), "split.xls");
    ExpectCells(again, {{0, 0, Kind::Text, "3E"},
                        {0, 1, Kind::Text, "ÿ"},
                        {0, 2, Kind::Text, "abc"},
                        {1, 0, Kind::Text, "Zoë"},
                        {1, 1, Kind::Text, "Ω und ß"}});
    ExpectXlsDumpAgrees(doc.toBytes(), "split.xls");
}

TEST(WorkbookRecords, StoragesAndStreamsSurviveAWrite)
{
    CompoundFile file = ReadCompoundFile(test::Biff5RecordKinds(), "kinds.xls");
    file.root.classId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    CompoundEntry storage{"_VBA_PROJECT_CUR", true, {}, {}, {}};
    storage.classId[0] = 0x42;
    // 5000 bytes are over the 4096-byte limit of a compound file's mini stream and the 300 below
    // are under it, so both ways of storing a stream are covered.
    storage.children.push_back({"VBA", true, {}, {}, {{"dir", false, {}, std::vector<std::uint8_t>(5000, 7), {}}}});
    storage.children.push_back({"PROJECT", false, {}, {'I', 'D', '='}, {}});
    file.root.children.push_back(storage);
    file.root.children.push_back({"\x05SummaryInformation", false, {}, std::vector<std::uint8_t>(300, 1), {}});

    WorkbookDocument doc = WorkbookDocument::fromBytes(WriteCompoundFile(file), "kinds.xls");
    doc.setText(0, 0, 0, "neu");
    const CompoundFile written = ReadCompoundFile(doc.toBytes(), "kinds.xls");
    EXPECT_EQ(written.root.classId, file.root.classId);
    // The pointer leads into written, which has to stay alive while it is used. ASSERT and not
    // EXPECT guards it, since the lines below follow it.
    const CompoundEntry* vba = written.root.findChild("_VBA_PROJECT_CUR");
    ASSERT_NE(vba, nullptr);
    EXPECT_TRUE(vba->storage);
    EXPECT_EQ(vba->classId, storage.classId);
    ASSERT_NE(vba->findChild("VBA"), nullptr);
    ASSERT_NE(vba->findChild("VBA")->findChild("dir"), nullptr);
    EXPECT_EQ(vba->findChild("VBA")->findChild("dir")->data, std::vector<std::uint8_t>(5000, 7));
    EXPECT_EQ(vba->findChild("PROJECT")->data, (std::vector<std::uint8_t>{'I', 'D', '='}));
    EXPECT_EQ(written.root.findChild("\x05SummaryInformation")->data, std::vector<std::uint8_t>(300, 1));
}

TEST(WorkbookRecords, CopiesAreIndependent)
{
    WorkbookDocument doc = WorkbookDocument::fromBytes(test::Biff5RecordKinds(), "kinds.xls");
    // Copying is tested first and assignment further down: a write to the copy must not show in
    // the original, while assigning hands the written text over.
    WorkbookDocument copy = doc;
    copy.setText(0, 1, 3, "geändert");
    EXPECT_EQ(doc.cell(0, 1, 3).text, "x");
    EXPECT_EQ(copy.cell(0, 1, 3).text, "geändert");
    doc = copy;
    EXPECT_EQ(doc.cell(0, 1, 3).text, "geändert");
}

} // namespace
} // namespace lum
