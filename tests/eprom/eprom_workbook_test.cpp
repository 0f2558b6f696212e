// Runs over the fixture workbooks, read by the workbook codec.
#include "eprom/eprom_error.hpp"
#include "eprom/eprom_image_writer.hpp"
#include "eprom/eprom_run.hpp"
#include "eprom/workbook_record_source.hpp"
#include "fake_record_source.hpp"
#include "support/test_paths.hpp"
#include "tables/workbook/workbook_document.hpp"
#include "tables/workbook_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lum {
namespace {

using test::RuleImage;

// Binary mode keeps the bytes free of newline translation. A file that can't be opened yields an
// empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of a fixture workbook as "LUM-COD" in a scratch directory, read by the store.
class ScratchWorkbook {
public:
    explicit ScratchWorkbook(const std::string& fixture)
    {
        open(ReadBytes(test::FixturesDir() / "workbooks" / fixture));
    }
    // Takes a document edited in memory, so a test can damage a workbook without needing a fixture
    // file for it.
    explicit ScratchWorkbook(const WorkbookDocument& document) { open(document.toBytes()); }

    std::filesystem::path path() const { return dir_ / "LUM-COD"; }
    // The reference is valid only while this object keeps its store, so sources built on it must
    // not outlive the ScratchWorkbook.
    WorkbookStore& store() const { return *store_; }

private:
    void open(const std::vector<std::uint8_t>& bytes)
    {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the store opens it.
        std::ofstream(path().string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        store_ = WorkbookStore::open(path().string());
    }

    // Declared before store_, so the path exists when the constructor body runs, and this object's
    // hold on the store is released before the directory object is destroyed.
    test::ScratchDir dir_;
    std::shared_ptr<WorkbookStore> store_;
};

WorkbookDocument Fixture(const std::string& name)
{
    return WorkbookDocument::fromBytes(ReadBytes(test::FixturesDir() / "workbooks" / name), name);
}

// Needs one letter for each bank of the type, four for type 0 and sixteen for type 2; at() throws
// if the run asks for a bank beyond the string.
std::vector<std::uint8_t> RunImage(const ScratchWorkbook& workbook, EpromType type, const std::string& letters)
{
    WorkbookRecordSource source(workbook.store());
    EpromImageBuffer image;
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return letters.at(static_cast<std::size_t>(bank)); };
    EpromRun run(type, source, image, hooks);
    // A run that ends in another state is reported, but the bytes written so far are still
    // returned for the caller's comparison.
    EXPECT_EQ(run.runToEnd(), EpromRun::State::Completed);
    return image.bytes();
}

// The error a run over the workbook stops with, and how many bytes it wrote before.
template <typename Error = EpromError>
std::pair<Error, std::size_t> RunError(const ScratchWorkbook& workbook, const std::string& letters)
{
    WorkbookRecordSource source(workbook.store());
    EpromImageBuffer image;
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return letters.at(static_cast<std::size_t>(bank)); };
    EpromRun run(EpromType(0), source, image, hooks);
    try {
        run.runToEnd();
    } catch (const Error& error) {
        // Both parts are copied out, because the image and the run end with this function. An
        // exception of another type isn't caught and fails the test.
        return {error, image.bytes().size()};
    }
    // Placed outside the try block, so the handler above can't mistake it for an error of the run.
    throw std::runtime_error("the run ended without an error");
}

TEST(EpromWorkbookRun, GoldenImagesOfTheRegularWorkbooks)
{
    for (const char* name : {"gnumeric-biff5.xls", "libreoffice-biff8.xls", "gnumeric-dual-stream.xls"}) {
        SCOPED_TRACE(name);
        const ScratchWorkbook workbook(name);
        // Each bank holds 256 characters of 8 codes, 2048 bytes, so this image has 8192 bytes and
        // the sixteen-bank one below 32768.
        EXPECT_EQ(RunImage(workbook, EpromType(0), "AAAA"), RuleImage("AAAA"));
        EXPECT_EQ(RunImage(workbook, EpromType(2), "ABCDEFGHIJKLMNOP"), RuleImage("ABCDEFGHIJKLMNOP"));
    }
}

TEST(EpromWorkbookRun, IrregularCellsReadAsTheirTexts)
{
    const ScratchWorkbook workbook("gnumeric-irregular.xls");
    // Taken before the run, to prove at the end that reading left the file unchanged.
    const std::vector<std::uint8_t> before = ReadBytes(workbook.path());
    std::vector<std::uint8_t> expected = RuleImage("KLNO");
    // K: records 0 ... 3 have no code cells at all.
    std::fill(expected.begin(), expected.begin() + 32, 0);
    // L: number cells read as their decimal text, then as hex: "10" -> 0x10, "7" -> 7.
    expected[2048 + 8 * 1 + 3] = 0x10;
    // L is the second bank and starts at 2048, so this is byte 2064: record 2, field 0. The line
    // above sets byte 2059, record 1, field 3.
    expected[2048 + 8 * 2 + 0] = 0x07;
    // N (columns in reverse order) and O (an extra column) follow the rule.
    EXPECT_EQ(RunImage(workbook, EpromType(0), "KLNO"), expected);
    // The empty cells counted as "00" but were not written.
    EXPECT_FALSE(workbook.store().hasPendingWrites());
    EXPECT_EQ(ReadBytes(workbook.path()), before);
}

TEST(EpromWorkbookRun, FixtureFailuresNameTheTable)
{
    const ScratchWorkbook irregular("gnumeric-irregular.xls");
    const auto [shortTable, shortWritten] = RunError(irregular, "AAPA");
    EXPECT_EQ(shortTable.kind(), EpromError::Kind::ShortTable);
    EXPECT_STREQ(shortTable.what(), "Die Tabelle „P“ hat nur 100 Zeichen; ein EPROM-Bereich braucht 256.");
    // Two complete A banks make 2 * 2048 bytes; the short table is refused before any byte of it
    // is written.
    EXPECT_EQ(shortWritten, 4096u);

    const auto [outOfRange, rangeWritten] = RunError(irregular, "MAAA");
    EXPECT_EQ(outOfRange.kind(), EpromError::Kind::FieldOutOfRange);
    EXPECT_STREQ(outOfRange.what(), "Tabelle „M“, Zeichen 7, Spalte „00“: Der Code „1FF“ ist kein Byte (00 bis FF).");
    // 7 * 8 = 56: characters 0 to 6 are written in full and the run stops at the first field of
    // character 7.
    EXPECT_EQ(rangeWritten, 56u);

    // Here P is complete, so its 2048 bytes are written before the run reaches the absent sheet Q.
    const ScratchWorkbook missingSheet("gnumeric-missing-sheet.xls");
    const auto [missing, missingWritten] = RunError(missingSheet, "PQRS");
    EXPECT_EQ(missing.kind(), EpromError::Kind::SheetMissing);
    EXPECT_EQ(missing.what(), "Die Tabelle „Q“ fehlt in der Arbeitsmappe „" + missingSheet.store().path() + "“.");
    EXPECT_EQ(missingWritten, 2048u);
}

TEST(EpromWorkbookRun, SheetWithoutACodeFieldIsRefused)
{
    WorkbookDocument document = Fixture("gnumeric-biff5.xls");
    // value() throws if the fixture has no sheet B, so the edit can't land in another sheet.
    const std::size_t sheet = document.findSheet("B").value();
    document.setText(sheet, 0, 7, "6"); // the header "06" (column H) misspelt
    const ScratchWorkbook workbook(document);
    // This failure arrives as a WorkbookError, so the type is named in place of the default
    // EpromError. The first bank, A, is intact and accounts for the 2048 bytes.
    const auto [error, written] = RunError<WorkbookError>(workbook, "ABAA");
    EXPECT_EQ(error.kind(), WorkbookError::Kind::FieldMissing);
    EXPECT_EQ(error.what(),
              "In der Tabelle „B“ der Arbeitsmappe „" + workbook.store().path() + "“ fehlt das Feld „06“.");
    EXPECT_EQ(written, 2048u);
}

} // namespace
} // namespace lum
