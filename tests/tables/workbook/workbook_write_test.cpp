/*
 * Checks that cell writes to a workbook land where they should and disturb nothing else. A shared
 * table of fixtures and writes drives four of the tests: each opens a fixture, and those that
 * write compare the resulting bytes with a prediction, with a second way of writing, or with the
 * original records and streams. The prediction comes from editing a dump in memory, and xls-dump
 * serves as a second reader beside our own. The last two tests use writes of their own, for the
 * kept cell format and for refused input.
 */
#include "stream_structure_check.hpp"
#include "workbook_test_support.hpp"

#include "support/test_paths.hpp"
#include "tables/workbook/compound_file.hpp"

#include <gtest/gtest.h>

#include <map>

namespace lum {
namespace {

using test::DumpedCell;
using test::DumpedWorkbook;

// Names its sheet by text, unlike WorkbookDocument::CellWrite, which is filled with row, column
// and text only. Rows and columns count from 0, so row 0 is the header.
struct CellWrite {
    std::string sheet;
    std::size_t row;
    std::size_t column;
    std::string text;
};

const std::string kForty = "0123456789ABCDEF0123456789ABCDEF01234567";

// What a dump must show after the writes, from the dump before them.
DumpedWorkbook WithWrites(DumpedWorkbook dump, const std::vector<CellWrite>& writes)
{
    // Applied in list order, so a later write to the same cell wins: A(1,1) gets "FF" first and
    // ends as "0a".
    for (const CellWrite& w : writes) {
        std::size_t s = 0;
        // A sheet name missing from the dump ends the search with std::out_of_range from at()
        // instead of running on.
        while (dump.names.at(s) != w.sheet)
            ++s;
        auto& rows = dump.sheets[s];
        // Dumps drop trailing empty rows and cells, so the target may lie beyond them. A write to
        // row 300 grows the sheet to 301 rows, and the rows between stay empty.
        if (rows.size() <= w.row)
            rows.resize(w.row + 1);
        if (rows[w.row].size() <= w.column)
            rows[w.row].resize(w.column + 1);
        // The cell is neither null nor a number, so a former number cell is expected to come back
        // as text.
        rows[w.row][w.column] = DumpedCell{false, false, w.text};
    }
    return dump;
}

// A failed ASSERT leaves only this helper, and the calling test goes on with its next stream or
// fixture. The names are compared first because the loop indexes both dumps by the expected
// sheets.
void ExpectSameDump(const DumpedWorkbook& actual, const DumpedWorkbook& expected, const std::string& who)
{
    ASSERT_EQ(actual.names, expected.names) << who;
    for (std::size_t s = 0; s < expected.sheets.size(); ++s) {
        ASSERT_EQ(actual.sheets[s].size(), expected.sheets[s].size()) << who << " sheet " << expected.names[s];
        for (std::size_t r = 0; r < expected.sheets[s].size(); ++r)
            ASSERT_EQ(actual.sheets[s][r], expected.sheets[s][r])
                << who << " sheet " << expected.names[s] << " row " << r;
    }
}

struct WriteCase {
    std::string fixture;
    // A file with two workbook streams lists both, so the tests demand every write in each of
    // them.
    std::vector<std::string> streams; // workbook streams in the file
    std::vector<CellWrite> writes;
};

std::vector<WriteCase> WriteCases()
{
    // BIFF groups rows in blocks of 32: row 257 falls in the block 256 to 287, which row 256
    // already opened, while row 300 needs the block 288 to 319.
    const std::vector<CellWrite> common = {
        {"A", 1, 1, "FF"},                              // an existing text cell
        {"A", 2, 0, "ZC als Text"},                     // a number cell becomes text
        {"A", 3, 4, "Größe ändern"},                    // umlauts
        {"A", 4, 8, kForty},                            // a long text
        {"A", 257, 2, "neu"},                           // a new row in the last row block
        {"A", 300, 3, "weit unten"},                    // a new row in a new row block
        {"A", 5, 9, "Kommentar"},                       // a new column in an existing row
        {"Z", 256, 8, "7E"},                            // the last sheet's last cell
        {"Z", 0, 10, "Feld"},        {"A", 1, 1, "0a"}, // the same cell once more
    };
    std::vector<CellWrite> irregular = common;
    irregular.push_back({"K", 2, 3, "3E"});   // a row with its "ZC" only
    irregular.push_back({"P", 150, 1, "00"}); // below a short sheet's end
    irregular.push_back({"M", 11, 1, "kurz"});
    return {
        {"gnumeric-biff5.xls", {"Book"}, common},
        {"gnumeric-irregular.xls", {"Book"}, irregular},
        {"libreoffice-biff8.xls", {"Workbook"}, common},
        {"gnumeric-dual-stream.xls", {"Book", "Workbook"}, common},
    };
}

// The set folds repeated rows: the ten common writes touch nine rows, since A row 1 is written
// twice.
std::set<std::pair<std::string, std::uint32_t>> WrittenRows(const std::vector<CellWrite>& writes)
{
    std::set<std::pair<std::string, std::uint32_t>> rows;
    for (const CellWrite& w : writes)
        rows.insert({w.sheet, static_cast<std::uint32_t>(w.row)});
    return rows;
}

// Writes one cell at a time in list order, the reference for the batched writes. The sheet must
// exist, as the result of findSheet is dereferenced unchecked.
std::vector<std::uint8_t> Written(const WriteCase& c)
{
    WorkbookDocument doc = test::OpenFixture(c.fixture);
    for (const CellWrite& w : c.writes)
        doc.setText(*doc.findSheet(w.sheet), w.row, w.column, w.text);
    return doc.toBytes();
}

TEST(WorkbookWrite, OurReaderAgreesWithXlsDumpOnEveryFixture)
{
    for (const WriteCase& c : WriteCases())
        for (const std::string& stream : c.streams) {
            SCOPED_TRACE(c.fixture + " " + stream);
            CompoundFile file = ReadCompoundFile(test::ReadBytes(test::WorkbookFixture(c.fixture)), c.fixture);
            // Leaves just the stream under test, so our reader has no other workbook stream to
            // choose. xls-dump gets the untouched file and the stream's name instead.
            std::erase_if(file.root.children, [&](const CompoundEntry& e) {
                return (e.name == "Book" || e.name == "Workbook") && e.name != stream;
            });
            const DumpedWorkbook ours =
                test::DumpWithOurReader(WorkbookDocument::fromBytes(WriteCompoundFile(file), "x"));
            ExpectSameDump(test::DumpWithXlsDump(test::WorkbookFixture(c.fixture), stream), ours, "xls-dump");
        }
}

TEST(WorkbookWrite, WrittenCellsReadBackInOurReaderAndInXlsDump)
{
    test::ScratchDir scratch;
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.fixture);
        // The expectation starts from our reader's dump of the unwritten fixture, so it rests on
        // the agreement of both readers tested above.
        const DumpedWorkbook expected = WithWrites(test::DumpWithOurReader(test::OpenFixture(c.fixture)), c.writes);
        const std::vector<std::uint8_t> bytes = Written(c);
        ExpectSameDump(test::DumpWithOurReader(WorkbookDocument::fromBytes(bytes, "written")), expected, "our reader");
        const auto path = scratch / ("written-" + c.fixture);
        test::WriteBytes(path, bytes);
        for (const std::string& stream : c.streams)
            ExpectSameDump(test::DumpWithXlsDump(path, stream), expected, "xls-dump --stream " + stream);
    }
}

TEST(WorkbookWrite, WritesOfASheetGivenTogetherMakeTheSameFileAsOneByOne)
{
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.fixture);
        WorkbookDocument doc = test::OpenFixture(c.fixture);
        // Grouping keeps the order within a sheet, so both writes to A(1,1) stay in one batch with
        // "0a" last. Between sheets the map goes by name: K, M, P, where the list has K, P, M.
        // Equal bytes therefore also mean that this order does not matter.
        std::map<std::string, std::vector<WorkbookDocument::CellWrite>> bySheet;
        for (const CellWrite& w : c.writes)
            bySheet[w.sheet].push_back({w.row, w.column, w.text});
        for (const auto& [sheet, cells] : bySheet)
            doc.setTexts(*doc.findSheet(sheet), cells);
        EXPECT_EQ(doc.toBytes(), Written(c));
    }
}

TEST(WorkbookWrite, WritesKeepEveryOtherRecordAndStream)
{
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.fixture);
        const std::vector<std::uint8_t> before = test::ReadBytes(test::WorkbookFixture(c.fixture));
        const std::vector<std::uint8_t> after = Written(c);
        std::set<std::pair<std::string, std::pair<std::uint32_t, std::uint16_t>>> cells;
        for (const CellWrite& w : c.writes)
            cells.insert({w.sheet, {static_cast<std::uint32_t>(w.row), static_cast<std::uint16_t>(w.column)}});
        for (const std::string& stream : c.streams) {
            SCOPED_TRACE(stream);
            const bool biff8 = stream == "Workbook";
            const std::vector<std::uint8_t> oldStream = test::StreamOf(before, stream);
            const std::vector<std::uint8_t> newStream = test::StreamOf(after, stream);
            // Both sides get the same set of written cells, so old and new stream are filtered
            // alike before the comparison.
            EXPECT_EQ(test::UntouchedRecords(newStream, biff8, cells), test::UntouchedRecords(oldStream, biff8, cells));
            EXPECT_EQ(test::StructureProblems(newStream, biff8, WrittenRows(c.writes), false),
                      std::vector<std::string>{});
        }
        // Every other stream, byte for byte.
        const CompoundFile oldFile = ReadCompoundFile(before, "before");
        const CompoundFile newFile = ReadCompoundFile(after, "after");
        ASSERT_EQ(newFile.root.children.size(), oldFile.root.children.size());
        for (const CompoundEntry& old : oldFile.root.children) {
            const CompoundEntry* now = newFile.root.findChild(old.name);
            ASSERT_NE(now, nullptr) << old.name;
            // The workbook streams need only be present here, as their contents were compared
            // record by record above.
            if (old.name != "Book" && old.name != "Workbook") {
                EXPECT_EQ(now->data, old.data) << old.name;
            }
        }
        EXPECT_EQ(newFile.root.classId, oldFile.root.classId);
    }
}

TEST(WorkbookWrite, AWriteKeepsTheCellsFormat)
{
    // gnumeric gives its cells XF 21 or 22; a LABEL written over a cell keeps the cell's.
    const auto xfOf = [](const std::vector<std::uint8_t>& file, std::uint8_t row, std::uint8_t column) {
        const std::vector<test::InspectedRecord> records = test::RecordsOfStream(test::StreamOf(file, "Book"));
        for (const test::InspectedRecord& r : records)
            if ((r.type == 0x0204 || r.type == 0x027E) && r.body[0] == row && r.body[1] == 0 && r.body[2] == column)
                return static_cast<int>(r.body[4]);
        return -1;
    };
    const std::vector<std::uint8_t> original = test::ReadBytes(test::WorkbookFixture("gnumeric-biff5.xls"));
    WorkbookDocument doc = WorkbookDocument::fromBytes(original, "gnumeric-biff5.xls");
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> cells = {{1, 5}, {1, 4}, {2, 0}};
    for (const auto& [row, column] : cells)
        doc.setText(0, row, column, "FF");
    const std::vector<std::uint8_t> written = doc.toBytes();
    for (const auto& [row, column] : cells) {
        // Without this check, a cell found in neither file would give -1 twice and pass as a kept
        // format.
        EXPECT_NE(xfOf(original, row, column), -1);
        EXPECT_EQ(xfOf(written, row, column), xfOf(original, row, column)) << int(row) << "/" << int(column);
    }
}

TEST(WorkbookWrite, TooLongTextOrFarCellIsRefusedAndChangesNothing)
{
    WorkbookDocument doc = test::OpenFixture("gnumeric-dual-stream.xls");
    // The reference is the document's own output before the attempts. One document takes all the
    // refused writes, so a partial change by any of them would show in the final comparison.
    const std::vector<std::uint8_t> before = doc.toBytes();
    EXPECT_THROW(doc.setText(0, 1, 1, std::string(5000, 'x')), WorkbookError);
    EXPECT_THROW(doc.setText(0, 1, 300, "x"), WorkbookError);
    // Sheet indexes start at 0, so with sheets A to Z the last is 25 and 26 is one past it.
    EXPECT_THROW(doc.setText(26, 1, 1, "x"), WorkbookError);
    // Its "Workbook" stream could hold these, its "Book" stream cannot.
    EXPECT_THROW(doc.setText(0, 1, 1, "Ω"), UnstorableText);
    // The byte C3 opens a two-byte UTF-8 sequence, but "(" is no continuation byte.
    EXPECT_THROW(doc.setText(0, 1, 1, "\xC3("), WorkbookError) << "not UTF-8";
    EXPECT_EQ(doc.toBytes(), before);
}

} // namespace
} // namespace lum
