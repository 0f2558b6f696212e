/*
 * Reads fixture workbooks and compares them cell by cell with a rule. RegularCell gives the
 * content expected for a sheet number, row and column; ExpectWorkbook walks the sheets with it and
 * takes deviations from an Exceptions map and from the row and column counts passed in. The
 * fixtures cover BIFF5, BIFF8, a file with both streams, one with a missing sheet and one with
 * irregular cells. The last test checks the texts of numbers without a file.
 */
#include "workbook_test_support.hpp"

#include "tables/workbook/compound_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace lum {
namespace {

using test::OpenFixture;
using test::RegularCell;

struct CellExpectation {
    CellContent::Kind kind;
    std::string text;
};

::testing::AssertionResult SameCell(const CellContent& actual, const CellContent& expected)
{
    // The kind counts as well as the text: the number 10 and the text "10" differ. Returning an
    // AssertionResult puts both sides into the failure message.
    if (actual.kind == expected.kind && actual.text == expected.text)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kind " << static_cast<int>(actual.kind) << " text \"" << actual.text
                                         << "\", expected kind " << static_cast<int>(expected.kind) << " text \""
                                         << expected.text << "\"";
}

// Checks every cell of every sheet against the regular layout, with the listed exceptions
// (sheet letter, row, column) -> content.
using Exceptions = std::map<std::tuple<char, std::size_t, std::size_t>, CellContent>;

void ExpectWorkbook(const WorkbookDocument& doc, const std::string& letters, const Exceptions& exceptions,
                    const std::map<char, std::size_t>& rowCounts = {},
                    const std::map<char, std::size_t>& columnCounts = {})
{
    std::vector<std::string> expectedNames;
    for (char letter : letters)
        expectedNames.emplace_back(1, letter);
    ASSERT_EQ(doc.sheetNames(), expectedNames);
    for (std::size_t s = 0; s < letters.size(); ++s) {
        const char letter = letters[s];
        // Taken from the letter and not from the position: with sheet Q missing, R stands at
        // position 16 but keeps number 18, which its expected contents depend on.
        const int number = letter - 'A' + 1;
        ASSERT_EQ(doc.findSheet(std::string(1, letter)), s);
        const std::size_t rows = rowCounts.contains(letter) ? rowCounts.at(letter) : 257;
        const std::size_t columns = columnCounts.contains(letter) ? columnCounts.at(letter) : 9;
        EXPECT_EQ(doc.rowCount(s), rows) << "sheet " << letter;
        EXPECT_EQ(doc.columnCount(s), columns) << "sheet " << letter;
        // Two rows and two columns beyond the counts are read as well. Exceptions come first, rows
        // past the end must be empty, and columns past the end still follow RegularCell.
        for (std::size_t r = 0; r < rows + 2; ++r) {
            for (std::size_t c = 0; c < columns + 2; ++c) {
                const auto found = exceptions.find({letter, r, c});
                const CellContent expected = found != exceptions.end() ? found->second
                                             : r < rows                ? RegularCell(number, r, c)
                                                                       : CellContent::emptyCell();
                // ASSERT stops at the first wrong cell; a regular workbook of 26 sheets has 26 ×
                // 259 × 11 = 74,074 of these checks.
                ASSERT_TRUE(SameCell(doc.cell(s, r, c), expected))
                    << "sheet " << letter << " row " << r << " column " << c;
            }
        }
    }
}

const std::string kAllLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(WorkbookRead, RegularFixturesFollowTheContentRule)
{
    for (const char* name : {"gnumeric-biff5.xls", "libreoffice-biff8.xls", "gnumeric-dual-stream.xls"}) {
        SCOPED_TRACE(name);
        ExpectWorkbook(OpenFixture(name), kAllLetters, {});
    }
    SCOPED_TRACE("gnumeric-missing-sheet.xls");
    ExpectWorkbook(OpenFixture("gnumeric-missing-sheet.xls"), "ABCDEFGHIJKLMNOPRSTUVWXYZ", {});
}

TEST(WorkbookRead, BookStreamOfTheDualStreamFileHoldsTheSameCells)
{
    // Drop the "Workbook" stream so that the reader has to take "Book".
    CompoundFile file = ReadCompoundFile(test::ReadBytes(test::WorkbookFixture("gnumeric-dual-stream.xls")), "dual");
    // The changed tree is written out again, since fromBytes takes the bytes of a whole compound
    // file.
    std::erase_if(file.root.children, [](const CompoundEntry& e) { return e.name == "Workbook"; });
    ExpectWorkbook(WorkbookDocument::fromBytes(WriteCompoundFile(file), "dual-book"), kAllLetters, {});
}

TEST(WorkbookRead, IrregularCellsReadAsStored)
{
    const auto text = [](std::string t) { return CellContent::textCell(std::move(t)); };
    Exceptions exceptions;
    // Row 0 and column 0 of sheet K keep their regular contents; the 4 × 8 cells beside them are
    // empty.
    for (std::size_t r = 1; r <= 4; ++r)
        for (std::size_t c = 1; c <= 8; ++c)
            exceptions[{'K', r, c}] = CellContent::emptyCell();
    exceptions[{'L', 2, 4}] = CellContent::numberCell(10);
    exceptions[{'L', 3, 1}] = CellContent::numberCell(7);
    // Texts that look like hex numbers, or nearly so: they must come back as stored, neither
    // turned into numbers nor changed in case or stripped of a leading 0.
    exceptions[{'M', 6, 1}] = text("ff");
    exceptions[{'M', 7, 1}] = text("F");
    exceptions[{'M', 8, 1}] = text("1FF");
    exceptions[{'M', 9, 1}] = text("FFFF");
    exceptions[{'M', 10, 1}] = text("1G");
    exceptions[{'M', 11, 1}] = text("0123456789ABCDEF0123456789ABCDEF01234567");
    // N: the header runs backwards, every value sits under its own header.
    for (std::size_t r = 0; r <= 256; ++r)
        for (std::size_t c = 0; c <= 8; ++c)
            exceptions[{'N', r, c}] = RegularCell('N' - 'A' + 1, r, 8 - c);
    exceptions[{'O', 0, 9}] = text("Kommentar");
    exceptions[{'O', 1, 9}] = text("Größe ändern");
    exceptions[{'O', 2, 9}] = text("Fußgänger über die Brücke");
    exceptions[{'O', 3, 9}] = text("schön und süß");
    exceptions[{'O', 65, 9}] = text("Maßstab für Übergänge");
    exceptions[{'O', 256, 9}] = text("Ölförderung läuft");
    // Sheet P ends after 101 rows, and the texts in column 9 of sheet O make its column count 10.
    ExpectWorkbook(OpenFixture("gnumeric-irregular.xls"), kAllLetters, exceptions, {{'P', 101}}, {{'O', 10}});
}

TEST(WorkbookRead, NumbersReadAsPlainDecimalText)
{
    // Negative zero loses its sign, and 1e20 comes with an exponent rather than as 21 digits.
    const std::vector<std::pair<double, std::string>> cases = {{0, "0"},   {10, "10"},   {65, "65"},      {2.5, "2.5"},
                                                               {-7, "-7"}, {0.1, "0.1"}, {1e20, "1e+20"}, {-0.0, "0"}};
    for (const auto& [value, text] : cases) {
        const CellContent cell = CellContent::numberCell(value);
        EXPECT_EQ(cell.kind, CellContent::Kind::Number);
        EXPECT_EQ(cell.text, text) << value;
    }
}

} // namespace
} // namespace lum
