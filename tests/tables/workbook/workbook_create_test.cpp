/*
 * Builds workbooks with WorkbookDocument::createBiff5 and checks that the cells put in come out
 * again. DeliveredLayout gives the input sheets, DumpOf turns such sheets into the expected dump,
 * and ExpectDump compares it with what our reader and the xls dump found in the bytes. One test
 * reads a workbook as created; the other first writes cells into it and carries the same writes
 * over to the input sheets. Both also run StructureProblems on the Book stream with every row
 * block checked.
 */
#include "stream_structure_check.hpp"
#include "workbook_test_support.hpp"

#include "support/test_paths.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

// The delivered layout: 26 sheets of header plus 256 records, and a few extra cells.
std::vector<NewSheet> DeliveredLayout()
{
    std::vector<NewSheet> sheets;
    for (int s = 1; s <= 26; ++s) {
        NewSheet sheet{std::string(1, static_cast<char>('A' + s - 1)), {}};
        for (std::size_t r = 0; r <= 256; ++r) {
            std::vector<CellContent> row;
            for (std::size_t c = 0; c < 9; ++c)
                row.push_back(test::RegularCell(s, r, c));
            sheet.rows.push_back(std::move(row));
        }
        sheets.push_back(std::move(sheet));
    }
    // Row 1 of sheet A gets a tenth cell and row 2 of sheet B a tenth and an eleventh, so rows of
    // unequal length are stored; the one in A is why its column count is 10 below. Sheet C gets a
    // hole at row 3, column 4.
    sheets[0].rows[1].push_back(CellContent::textCell("Größe ändern: Ölförderung über die Brücke, süß"));
    sheets[1].rows[2].push_back(CellContent::numberCell(2.5));
    sheets[1].rows[2].push_back(CellContent::numberCell(1e10));
    sheets[2].rows[3][4] = CellContent::emptyCell();
    return sheets;
}

test::DumpedWorkbook DumpOf(const std::vector<NewSheet>& sheets)
{
    test::DumpedWorkbook dump;
    for (const NewSheet& sheet : sheets) {
        dump.names.push_back(sheet.name);
        test::DumpedSheet rows;
        for (const auto& cells : sheet.rows) {
            std::vector<test::DumpedCell> row;
            for (const CellContent& c : cells)
                row.push_back({c.kind == CellContent::Kind::Empty, c.kind == CellContent::Kind::Number, c.text});
            // Empty cells at the end go first, since a row of nothing but empty cells has to lose
            // them before it counts as an empty row. {text, empty, empty} keeps one cell and
            // {empty} none. Gaps further in stay, or the cells after them would move.
            while (!row.empty() && row.back().isNull)
                row.pop_back();
            rows.push_back(std::move(row));
        }
        while (!rows.empty() && rows.back().empty())
            rows.pop_back();
        dump.sheets.push_back(std::move(rows));
    }
    return dump;
}

void ExpectDump(const test::DumpedWorkbook& actual, const test::DumpedWorkbook& expected)
{
    // ASSERT leaves just this function, which is enough to keep the loop from indexing past a
    // shorter list.
    ASSERT_EQ(actual.names, expected.names);
    ASSERT_EQ(actual.sheets.size(), expected.sheets.size());
    for (std::size_t s = 0; s < expected.sheets.size(); ++s)
        EXPECT_EQ(actual.sheets[s], expected.sheets[s]) << "sheet " << expected.names[s];
}

TEST(WorkbookCreate, NewWorkbookReadsBackInOurReaderAndXlsDump)
{
    const std::vector<NewSheet> sheets = DeliveredLayout();
    const std::vector<std::uint8_t> bytes = WorkbookDocument::createBiff5(sheets).toBytes();
    const WorkbookDocument doc = WorkbookDocument::fromBytes(bytes, "LUM-COD");
    EXPECT_EQ(doc.rowCount(25), 257u);
    EXPECT_EQ(doc.columnCount(0), 10u);
    ExpectDump(test::DumpWithOurReader(doc), DumpOf(sheets));

    test::ScratchDir scratch;
    test::WriteBytes(scratch / "LUM-COD", bytes);
    const test::DumpedWorkbook dumped = test::DumpWithXlsDump(scratch / "LUM-COD");
    EXPECT_EQ(dumped.biff, 50);
    ExpectDump(dumped, DumpOf(sheets));
    EXPECT_EQ(test::StructureProblems(test::StreamOf(bytes, "Book"), false, {}, true), std::vector<std::string>{});
}

TEST(WorkbookCreate, NewWorkbookTakesWritesWithCorrectOffsets)
{
    std::vector<NewSheet> sheets = DeliveredLayout();
    sheets.push_back({"Leer", {}});
    WorkbookDocument doc = WorkbookDocument::createBiff5(sheets);
    // Rows 31 and 32 lie on either side of a 32-row block boundary, 300 opens a row far below the
    // last one, 256, and 257 then has to go in before it. Cell 3/4 fills the hole in sheet C, and
    // sheet 26, "Leer", has no rows to start from.
    const std::vector<std::pair<std::size_t, std::size_t>> cells = {{1, 1},  {3, 4},   {31, 2},
                                                                    {32, 2}, {300, 0}, {257, 5}};
    for (std::size_t sheet : {std::size_t{0}, std::size_t{2}, std::size_t{26}})
        for (const auto& [row, column] : cells) {
            doc.setText(sheet, row, column, "ä" + std::to_string(row));
            auto& rows = sheets[sheet].rows;
            if (rows.size() <= row)
                rows.resize(row + 1);
            if (rows[row].size() <= column)
                rows[row].resize(column + 1);
            rows[row][column] = CellContent::textCell("ä" + std::to_string(row));
        }
    const std::vector<std::uint8_t> bytes = doc.toBytes();
    EXPECT_EQ(test::StructureProblems(test::StreamOf(bytes, "Book"), false, {}, true), std::vector<std::string>{});
    test::ScratchDir scratch;
    test::WriteBytes(scratch / "LUM-COD", bytes);
    ExpectDump(test::DumpWithXlsDump(scratch / "LUM-COD"), DumpOf(sheets));
    ExpectDump(test::DumpWithOurReader(WorkbookDocument::fromBytes(bytes, "LUM-COD")), DumpOf(sheets));
}

} // namespace
} // namespace lum
