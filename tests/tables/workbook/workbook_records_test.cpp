#include "crafted_workbooks.hpp"
#include "workbook_test_support.hpp"

#include "support/test_paths.hpp"
#include "tables/workbook/compound_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace lum {
namespace {

using Kind = CellContent::Kind;

struct ExpectedCell {
    std::size_t row;
    std::size_t column;
    Kind kind;
    std::string text;
};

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
    const WorkbookDocument doc = WorkbookDocument::fromBytes(test::Biff8SplitStrings(true), "split.xls");
    ExpectCells(
        doc,
        {{0, 0, Kind::Text, "Größe"}, {0, 1, Kind::Text, "Ωx"}, {0, 2, Kind::Text, "abc"}, {1, 0, Kind::Text, "Zoë"}});
}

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
    EXPECT_EQ(together.toBytes(), doc.toBytes());
}

// Sheets whose records a second reading groups into row blocks other than where the
// written cells were first put: cells written at once must land where writes one by one
// (each file read again) land them, and make the same file.
struct ReadAgainCase {
    const char* what;
    std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> records; // type and body
    std::vector<WorkbookDocument::CellWrite> writes;
    std::vector<ExpectedCell> kept;
};

TEST(WorkbookRecords, CellsWrittenAtOnceLandWhereWritesOneByOneLandThem)
{
    using test::Cat;
    using test::Le16;
    using Record = std::pair<std::uint16_t, std::vector<std::uint8_t>>;
    const auto row = [](std::uint32_t r) {
        return Record{0x0208, Cat({Le16(r), Le16(0), Le16(1), Le16(255), Le16(0), Le16(0), Le16(0x0100), Le16(15)})};
    };
    const auto label = [](std::uint32_t r, const char* text) {
        const auto length = static_cast<std::uint32_t>(std::strlen(text));
        return Record{0x0204, Cat({Le16(r), Le16(0), Le16(15), Le16(length), test::Text(text)})};
    };
    const Record dimensions{0x0200, Cat({Le16(0), Le16(41), Le16(0), Le16(1), Le16(0)})};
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
            oneByOne = WorkbookDocument::fromBytes(oneByOne.toBytes(), "case.xls");
        }
        WorkbookDocument together = WorkbookDocument::fromBytes(file, "case.xls");
        together.setTexts(0, c.writes);
        EXPECT_EQ(together.toBytes(), oneByOne.toBytes());
        std::vector<ExpectedCell> expected = c.kept;
        for (auto w = c.writes.begin(); w != c.writes.end(); ++w) {
            const bool writtenAgain = std::any_of(w + 1, c.writes.end(), [&](const WorkbookDocument::CellWrite& later) {
                return later.row == w->row && later.column == w->column;
            });
            if (!writtenAgain)
                expected.push_back({w->row, w->column, Kind::Text, std::string(w->utf8)});
        }
        ExpectCells(WorkbookDocument::fromBytes(together.toBytes(), "case.xls"), expected);
    }
}

TEST(WorkbookRecords, Biff8WritesStoreUnicodeText)
{
    WorkbookDocument doc = WorkbookDocument::fromBytes(test::Biff8SplitStrings(false), "split.xls");
    doc.setText(0, 0, 1, "ÿ");       // 8-bit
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
    storage.children.push_back({"VBA", true, {}, {}, {{"dir", false, {}, std::vector<std::uint8_t>(5000, 7), {}}}});
    storage.children.push_back({"PROJECT", false, {}, {'I', 'D', '='}, {}});
    file.root.children.push_back(storage);
    file.root.children.push_back({"\x05SummaryInformation", false, {}, std::vector<std::uint8_t>(300, 1), {}});

    WorkbookDocument doc = WorkbookDocument::fromBytes(WriteCompoundFile(file), "kinds.xls");
    doc.setText(0, 0, 0, "neu");
    const CompoundFile written = ReadCompoundFile(doc.toBytes(), "kinds.xls");
    EXPECT_EQ(written.root.classId, file.root.classId);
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
    WorkbookDocument copy = doc;
    copy.setText(0, 1, 3, "geändert");
    EXPECT_EQ(doc.cell(0, 1, 3).text, "x");
    EXPECT_EQ(copy.cell(0, 1, 3).text, "geändert");
    doc = copy;
    EXPECT_EQ(doc.cell(0, 1, 3).text, "geändert");
}

} // namespace
} // namespace lum
