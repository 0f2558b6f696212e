// Runs over the fixture workbooks, read by the workbook codec.
#include "eprom/eprom_error.hpp"
#include "eprom/eprom_image_writer.hpp"
#include "eprom/eprom_run.hpp"
#include "eprom/workbook_record_source.hpp"
#include "fake_record_source.hpp"
#include "support/test_paths.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace lum {
namespace {

using test::RuleImage;

WorkbookDocument Fixture(const std::string& name)
{
    const auto path = test::FixturesDir() / "workbooks" / name;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return WorkbookDocument::fromBytes(bytes, path.string());
}

std::vector<std::uint8_t> RunImage(const WorkbookDocument& workbook, EpromType type, const std::string& letters)
{
    WorkbookRecordSource source(workbook, "LUM-COD");
    EpromImageBuffer image;
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return letters.at(static_cast<std::size_t>(bank)); };
    EpromRun run(type, source, image, hooks);
    EXPECT_EQ(run.runToEnd(), EpromRun::State::Completed);
    return image.bytes();
}

// The error a run over the workbook stops with, and how many bytes it wrote before.
std::pair<EpromError, std::size_t> RunError(const WorkbookDocument& workbook, const std::string& letters)
{
    WorkbookRecordSource source(workbook, "LUM-COD");
    EpromImageBuffer image;
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return letters.at(static_cast<std::size_t>(bank)); };
    EpromRun run(EpromType(0), source, image, hooks);
    try {
        run.runToEnd();
    } catch (const EpromError& error) {
        return {error, image.bytes().size()};
    }
    throw std::runtime_error("the run ended without an error");
}

TEST(EpromWorkbookRun, GoldenImagesOfTheRegularWorkbooks)
{
    for (const char* name : {"gnumeric-biff5.xls", "libreoffice-biff8.xls", "gnumeric-dual-stream.xls"}) {
        SCOPED_TRACE(name);
        const WorkbookDocument workbook = Fixture(name);
        EXPECT_EQ(RunImage(workbook, EpromType(0), "AAAA"), RuleImage("AAAA"));
        EXPECT_EQ(RunImage(workbook, EpromType(2), "ABCDEFGHIJKLMNOP"), RuleImage("ABCDEFGHIJKLMNOP"));
    }
}

TEST(EpromWorkbookRun, IrregularCellsReadAsTheirTexts)
{
    const WorkbookDocument workbook = Fixture("gnumeric-irregular.xls");
    const std::vector<std::uint8_t> before = workbook.toBytes();
    std::vector<std::uint8_t> expected = RuleImage("KLNO");
    // K: records 0 ... 3 have no code cells at all.
    std::fill(expected.begin(), expected.begin() + 32, 0);
    // L: number cells read as their decimal text, then as hex: "10" -> 0x10, "7" -> 7.
    expected[2048 + 8 * 1 + 3] = 0x10;
    expected[2048 + 8 * 2 + 0] = 0x07;
    // N (columns in reverse order) and O (an extra column) follow the rule.
    EXPECT_EQ(RunImage(workbook, EpromType(0), "KLNO"), expected);
    // The empty cells counted as "00" but were not written.
    EXPECT_EQ(workbook.toBytes(), before);
}

TEST(EpromWorkbookRun, FixtureFailuresNameTheTable)
{
    const auto [shortTable, shortWritten] = RunError(Fixture("gnumeric-irregular.xls"), "AAPA");
    EXPECT_EQ(shortTable.kind(), EpromError::Kind::ShortTable);
    EXPECT_STREQ(shortTable.what(), "Die Tabelle „P“ hat nur 100 Zeichen; ein EPROM-Bereich braucht 256.");
    EXPECT_EQ(shortWritten, 4096u);

    const auto [outOfRange, rangeWritten] = RunError(Fixture("gnumeric-irregular.xls"), "MAAA");
    EXPECT_EQ(outOfRange.kind(), EpromError::Kind::FieldOutOfRange);
    EXPECT_STREQ(outOfRange.what(), "Tabelle „M“, Zeichen 7, Spalte „00“: Der Code „1FF“ ist kein Byte (00 bis FF).");
    EXPECT_EQ(rangeWritten, 56u);

    const auto [missing, missingWritten] = RunError(Fixture("gnumeric-missing-sheet.xls"), "PQRS");
    EXPECT_EQ(missing.kind(), EpromError::Kind::SheetMissing);
    EXPECT_STREQ(missing.what(), "Die Tabelle „Q“ fehlt in der Zeichendatei „LUM-COD“.");
    EXPECT_EQ(missingWritten, 2048u);
}

TEST(EpromWorkbookRun, SheetWithoutACodeFieldIsRefused)
{
    WorkbookDocument workbook = Fixture("gnumeric-biff5.xls");
    const std::size_t sheet = workbook.findSheet("B").value();
    workbook.setText(sheet, 0, 7, "6"); // the header "06" (column H) misspelt
    const auto [error, written] = RunError(workbook, "ABAA");
    EXPECT_EQ(error.kind(), EpromError::Kind::FieldMissing);
    EXPECT_STREQ(error.what(), "Der Tabelle „B“ in der Zeichendatei „LUM-COD“ fehlt die Spalte „06“.");
    EXPECT_EQ(written, 2048u);
}

} // namespace
} // namespace lum
