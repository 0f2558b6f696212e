/*
 * Tests the workbook made from the glyph sources, first in memory and then through the generator
 * program. The in-memory test writes a document to bytes and parses them again; the program tests
 * compare the generated file with the sources by way of a separate dump. They also fix what the
 * generator does when the output exists already or a source is malformed.
 */
#include "convert/delivered/delivered_workbook.hpp"

#include "store_test_support.hpp"
#include "tables/workbook_store.hpp"

#include <gtest/gtest.h>

namespace lum::test {
namespace {

std::filesystem::path Generator() { return LUM_MAKE_WORKBOOK; }

TEST(DeliveredWorkbook, HasTwentySixSheetsOfHeaderAndTwoHundredFiftySixRecords)
{
    GlyphTables tables;
    // The one glyph supplied: every other record has to be filled up with zeros. Its last byte,
    // 0xFE, is looked for below as text in field "07".
    tables['B'][0x07] = CharacterCode{1, 2, 3, 4, 5, 6, 7, 0xFE};
    const auto document = WorkbookDocument::createBiff5(DeliveredSheets(tables));
    const auto bytes = document.toBytes();
    const auto read = WorkbookDocument::fromBytes(bytes, "LUM-COD");

    ASSERT_EQ(read.sheetNames().size(), 26u);
    EXPECT_EQ(read.sheetNames().front(), "A");
    EXPECT_EQ(read.sheetNames().back(), "Z");
    const CharacterTable b(read, "B", "LUM-COD");
    EXPECT_EQ(b.recordCount(), 256u);
    for (std::size_t column = 0; column < 9; ++column)
        EXPECT_EQ(read.cell(1, 0, column).text, kCharacterFields[column]);
    // Sheet index 1 is "B", as "A" is 0.
    const CellContent zc = read.cell(1, CharacterTable::rowOf(200), *b.columnOf("ZC"));
    EXPECT_EQ(zc.kind, CellContent::Kind::Number);
    EXPECT_EQ(zc.text, "200");
    const CellContent glyph = read.cell(1, CharacterTable::rowOf(7), *b.columnOf("07"));
    // Codes are text cells, which keeps both digits of "00"; the character number is a real
    // number.
    EXPECT_EQ(glyph.kind, CellContent::Kind::Text);
    EXPECT_EQ(glyph.text, "FE");
    EXPECT_EQ(read.cell(1, CharacterTable::rowOf(8), *b.columnOf("00")).text, "00");
}

TEST(DeliveredWorkbook, TheGeneratorWritesWhatTheIndependentReaderReads)
{
    ScratchDir dir;
    const auto glyphs = SourceDir() / "src" / "convert" / "delivered" / "glyphs";
    const auto output = dir / "LUM-COD";
    ASSERT_EQ(RunCommand({Generator().string(), "--if-missing", glyphs.string(), output.string()}).exitCode, 0);

    const GlyphTables sources = ReadGlyphSources(glyphs);
    const DumpedSheets dumped = DumpWorkbook(output);
    ASSERT_EQ(dumped.size(), 26u);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SCOPED_TRACE(std::string(1, letter));
        const auto& rows = dumped.at(std::string(1, letter));
        // One header row and 256 records, so code n stands in row n + 1.
        ASSERT_EQ(rows.size(), 257u);
        EXPECT_EQ(rows[0], R"(["ZC","00","01","02","03","04","05","06","07"])");
        const auto table = sources.find(letter);
        for (int code = 0; code < 256; ++code) {
            // A code without a glyph, or a letter without any source, must come out as eight "00".
            std::vector<std::string> texts(8, "00");
            if (table != sources.end() && table->second.contains(static_cast<std::uint8_t>(code))) {
                const CharacterCode& columns = table->second.at(static_cast<std::uint8_t>(code));
                for (std::size_t c = 0; c < 8; ++c)
                    texts[c] = HexByteText(columns[c]);
            }
            ASSERT_EQ(rows[static_cast<std::size_t>(code) + 1], DumpedRecord(code, texts));
        }
    }
    EXPECT_EQ(WorkbookStore::open(output.string())->table("Z").recordCount(), 256u);
}

TEST(DeliveredWorkbook, TheGeneratorNeverOverwritesAWorkbookAndReportsBadSources)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir / "glyphs");
    const auto output = dir / "LUM-COD";
    // Four bytes that are no workbook: any rewriting of the file would show.
    const std::vector<std::uint8_t> users = {'m', 'i', 'n', 'e'};
    WriteBytes(output, users);
    const auto run = [&] {
        return RunCommand({Generator().string(), "--if-missing", (dir / "glyphs").string(), output.string()});
    };

    // With --if-missing an existing output is a success, not an error.
    EXPECT_EQ(run().exitCode, 0);
    EXPECT_EQ(FileBytes(output), users);

    std::filesystem::remove(output);
    // An empty glyph folder is no error either; the sheets are then all zero.
    EXPECT_EQ(run().exitCode, 0);
    EXPECT_EQ(DumpWorkbook(output).at("E").at(1), DumpedRecord(0, std::vector<std::string>(8, "00")));

    std::filesystem::remove(output);
    // The picture breaks off after one row. The temporary stream closes at the end of this
    // statement, so the generator sees the complete text. It must exit with 1 and leave no output
    // behind.
    std::ofstream(dir / "glyphs" / "C.txt") << "= 41\n.#......\n";
    EXPECT_EQ(run().exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
} // namespace lum::test
