// Runs the built lum-table as a user would.
#include "common/command_line_tool.hpp"
#include "convert/running_text_export.hpp"
#include "support/run_command.hpp"
#include "support/test_paths.hpp"
#include "tables/store_test_support.hpp"
#include "tables/workbook_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace lum::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// lum-table with its standard error joined to its standard output.
CommandResult LumTable(const std::vector<std::string>& arguments)
{
    // The tool's path becomes $0 of the shell script and the arguments become "$@", so spaces and
    // quotes in them arrive unchanged. exec puts the tool in the place of the shell, which makes
    // the exit code the tool's own.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", (BinDir() / "lum-table").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command);
}

std::string TextOf(const fs::path& path)
{
    // Read in binary so that the comparisons see the exact bytes; a file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LumTableCli : public ::testing::Test {
protected:
    LumTableCli() : workbook(CopyFixture(dir, "gnumeric-biff5.xls")) {}

    std::vector<std::string> withWorkbook(std::vector<std::string> arguments) const
    {
        // The option goes in behind the subcommand: {"export", "--table", "C"} becomes export
        // --workbook <path> --table C. The list must therefore hold at least the subcommand.
        arguments.insert(arguments.begin() + 1, {"--workbook", workbook.string()});
        return arguments;
    }

    // Has to stay declared before workbook: members are set up in this order, and the constructor
    // copies the fixture into this directory.
    ScratchDir dir;
    fs::path workbook;
};

// Text art out of one table and into another: the characters arrive as they left, and
// nothing else of the workbook changes.
TEST_F(LumTableCli, TextArtGoesOutAndComesBackIntoAUserTable)
{
    const fs::path art = dir / "C.txt";
    // Characters 48 to 57 are the ten digits, which is the count the report gives.
    const auto out =
        LumTable(withWorkbook({"export", "--table", "C", "--format", "text", "--range", "48-57", "-o", art.string()}));
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_EQ(out.output, "„" + art.string() + "“ geschrieben: 10 Zeichen aus Tabelle C.\n");

    const auto refused = LumTable(withWorkbook({"import", "--table", "Q", "--format", "text", art.string()}));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, HasSubstr("Diese Zeichen enthalten schon Codes: Tabelle „Q“: Zeichen 48 bis 57."));
    EXPECT_THAT(refused.output, HasSubstr("Mit --force werden sie überschrieben; es wurde nichts geschrieben."));
    // FixtureCode takes the table's place in the alphabet, the character and the column: C is 3, K
    // is 11, Q is 17. Q still holding its own code shows that the refusal came before any writing.
    EXPECT_EQ(FieldOnDisk(workbook, "Q", 48, "00").text, FixtureCode(17, 48, 0));

    const auto imported =
        LumTable(withWorkbook({"import", "--table", "Q", "--format", "text", "--force", art.string()}));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_EQ(imported.output, "Tabelle Q: 10 Zeichen aus „" + art.string() + "“ eingelesen.\n");
    // The first and the last character of the range, in all eight columns, now carry the codes of
    // table C.
    for (int character : {48, 57})
        for (int field = 0; field < 8; ++field)
            EXPECT_EQ(FieldOnDisk(workbook, "Q", static_cast<std::size_t>(character), "0" + std::to_string(field)).text,
                      FixtureCode(3, character, field));
    // The character just below the range keeps Q's own code, and the source table is unchanged.
    EXPECT_EQ(FieldOnDisk(workbook, "Q", 47, "00").text, FixtureCode(17, 47, 0));
    EXPECT_EQ(FieldOnDisk(workbook, "C", 48, "00").text, FixtureCode(3, 48, 0));

    const auto again =
        LumTable(withWorkbook({"export", "--table", "Q", "--format", "text", "--range", "48-57", "-o", "-"}));
    // The first line names the table and so differs between C and Q; the comparison starts at the
    // first line break. As standard error is joined in, it also shows that no report is mixed into
    // an export to "-".
    EXPECT_EQ(again.output.substr(again.output.find('\n')), TextOf(art).substr(TextOf(art).find('\n')))
        << "the same pictures under another table heading";
}

TEST_F(LumTableCli, ACHeaderOfSeveralTablesHoldsOneArrayEach)
{
    const auto out = LumTable(
        withWorkbook({"export", "--table", "A,K", "--format", "c", "--range", "65", "--name", "glyphs", "-o", "-"}));
    ASSERT_EQ(out.exitCode, 0) << out.output;
    // One character in the range gives a first dimension of 1. The table letter is added to the
    // given name, so the arrays of A and K do not clash.
    EXPECT_THAT(out.output, HasSubstr("static const uint8_t glyphs_A[1][8] = {"));
    EXPECT_THAT(out.output, HasSubstr("static const uint8_t glyphs_K[1][8] = {"));
    EXPECT_THAT(out.output, HasSubstr("0x" + FixtureCode(11, 65, 0)));
}

TEST_F(LumTableCli, RefusalsLeaveTheWorkbookAsItWas)
{
    const auto before = FileBytes(workbook);
    const fs::path bad = dir / "bad.txt";
    std::ofstream(bad.string()) << "= 41 A\n..##\n";
    const fs::path sheet = dir / "sheet.png";
    // A genuine sheet, so that the import into table A below can fail only because A is built in.
    ASSERT_EQ(LumTable(withWorkbook({"export", "--table", "B", "--format", "png", "-o", sheet.string()})).exitCode, 0);
    const struct {
        std::vector<std::string> arguments;
        // 1 is for a request that was understood but refused, 2 for a command line that is
        // incomplete.
        int exitCode;
        const char* message;
    } cases[] = {
        {{"import", "--table", "A", "--format", "png", sheet.string()}, 1, "Die Tabelle „A“ ist eingebaut"},
        {{"import", "--table", "K", "--format", "text", bad.string()}, 1, "bad.txt:2"},
        {{"import", "--table", "K", "--format", "png", bad.string()}, 1, "kein PNG"},
        {{"import", "--table", "K", "--format", "text", (dir / "fehlt.txt").string()}, 1, "fehlt.txt"},
        {{"export", "--table", "A,B", "--format", "png", "-o", "-"}, 1, "Ein PNG-Bogen nimmt genau eine Tabelle auf"},
        {{"export", "--table", "K", "--format", "c", "-o", workbook.string()}, 1, "ist die Arbeitsmappe selbst"},
        {{"import", "--table", "K", "--format", "text"}, 2, "Es fehlt die Datei"},
    };
    for (const auto& c : cases) {
        const auto result = LumTable(withWorkbook(c.arguments));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        // Standard output and standard error come joined, so this also shows that nothing was
        // printed ahead of the error.
        EXPECT_THAT(result.output, StartsWith("lum-table: ")) << c.message;
        EXPECT_THAT(result.output, HasSubstr(c.message));
    }
    // Compared byte for byte after all the cases, which also catches a workbook that was saved
    // again with the same contents but other bytes.
    EXPECT_EQ(FileBytes(workbook), before);
}

TEST_F(LumTableCli, APngSheetOfATableReadsBackIntoAUserTable)
{
    const fs::path sheet = dir / "sheet.png";
    // The dot size is given only here. The import below is not told it and has to work it out from
    // the sheet.
    ASSERT_EQ(
        LumTable(withWorkbook({"export", "--table", "B", "--format", "png", "--dot-size", "5", "-o", sheet.string()}))
            .exitCode,
        0);
    const auto imported =
        LumTable(withWorkbook({"import", "--table", "Z", "--format", "png", "--force", sheet.string()}));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    // B is the second table, so its code for character 200, column 4, is FixtureCode(2, 200, 4).
    EXPECT_EQ(FieldOnDisk(workbook, "Z", 200, "04").text, FixtureCode(2, 200, 4));
}

// Real fonts of the Debian packages into user tables, and a table out as a console font
// and back.
TEST_F(LumTableCli, ConsoleAndX11FontsLandInUserTablesAndAPsfRoundTrips)
{
    const fs::path consoleFont = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";
    const fs::path x11Font = "/usr/share/fonts/X11/misc/5x7.pcf.gz";
    if (!fs::exists(consoleFont) || !fs::exists(x11Font))
        GTEST_SKIP() << "the font packages are not installed";

    const auto psf = LumTable(
        withWorkbook({"import", "--table", "K", "--format", "psf", "--unicode", "--force", consoleFont.string()}));
    ASSERT_EQ(psf.exitCode, 0) << psf.output;
    // Together with the 43 characters reported as missing this makes 256: each character of the
    // table is either filled or accounted for.
    EXPECT_THAT(psf.output, HasSubstr("Tabelle K: 213 Zeichen"));
    EXPECT_THAT(psf.output, HasSubstr("Für 43 Zeichen hat die Schrift keine Glyphe: 0, 1, 2"));
    // "H" of an 8 x 8 console font: two full columns joined by a bar in the middle.
    const std::string bar = FieldOnDisk(workbook, "K", 'H', "03").text;
    // The two uprights of the "H" give the same byte in columns 1 and 6; the bar between them only
    // has to light something in column 3.
    EXPECT_EQ(FieldOnDisk(workbook, "K", 'H', "01").text, FieldOnDisk(workbook, "K", 'H', "06").text);
    EXPECT_NE(bar, "00");

    const auto x11 = LumTable(
        withWorkbook({"import", "--table", "L", "--format", "font", "--range", "65-90", "--force", x11Font.string()}));
    ASSERT_EQ(x11.exitCode, 0) << x11.output;
    // A 5 x 7 capital stands on row 1 from column 1: bit 0 is never lit, column 0 dark.
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_EQ(FieldOnDisk(workbook, "L", static_cast<std::size_t>(letter), "00").text, "00") << char(letter);
        // The cell holds the byte as two hexadecimal digits, hence base 16.
        const int column1 =
            std::stoi(FieldOnDisk(workbook, "L", static_cast<std::size_t>(letter), "01").text, nullptr, 16);
        EXPECT_EQ(column1 & 1, 0) << char(letter);
    }

    const fs::path exported = dir / "K.psf";
    ASSERT_EQ(LumTable(withWorkbook({"export", "--table", "K", "--format", "psf", "-o", exported.string()})).exitCode,
              0);
    ASSERT_EQ(
        LumTable(withWorkbook({"import", "--table", "Z", "--format", "psf", "--force", exported.string()})).exitCode,
        0);
    // Compared with K and not with FixtureCode, because K now holds the console font. The sample
    // takes both ends of the table, a plain letter and a character above 127.
    for (int character : {0, int{'H'}, 0xC4, 255})
        for (int field = 0; field < 8; ++field) {
            const std::string name = "0" + std::to_string(field);
            EXPECT_EQ(FieldOnDisk(workbook, "Z", static_cast<std::size_t>(character), name).text,
                      FieldOnDisk(workbook, "K", static_cast<std::size_t>(character), name).text);
        }
}

// Debian's Lat15-VGA8 keeps its glyphs in the console's order: "ü" is glyph 0x81, not 0xFC.
TEST_F(LumTableCli, AConsoleFontGoesByItsUnicodeTableUnlessAskedByNumber)
{
    const fs::path consoleFont = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";
    if (!fs::exists(consoleFont))
        GTEST_SKIP() << "the font package is not installed";
    const auto byDefault =
        LumTable(withWorkbook({"import", "--table", "K", "--format", "psf", "--force", consoleFont.string()}));
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.output;
    // No option was given, yet the count of missing characters is the one that goes with the
    // Unicode table.
    EXPECT_THAT(byDefault.output, HasSubstr("Für 43 Zeichen hat die Schrift keine Glyphe"));
    ASSERT_EQ(LumTable(withWorkbook(
                           {"import", "--table", "L", "--format", "psf", "--unicode", "--force", consoleFont.string()}))
                  .exitCode,
              0);
    const auto byNumber = LumTable(
        withWorkbook({"import", "--table", "M", "--format", "psf", "--by-number", "--force", consoleFont.string()}));
    ASSERT_EQ(byNumber.exitCode, 0) << byNumber.output;
    // By number all 256 glyphs land somewhere, so no character is reported as missing.
    EXPECT_THAT(byNumber.output, HasSubstr("Tabelle M: 256 Zeichen"));
    // Joins the eight two-digit codes into one string of 16 digits, so a whole character is
    // compared at once.
    const auto columns = [&](const char* table, std::size_t character) {
        std::string codes;
        for (int field = 0; field < 8; ++field)
            codes += FieldOnDisk(workbook, table, character, "0" + std::to_string(field)).text;
        return codes;
    };
    EXPECT_EQ(columns("K", 0xFC), columns("L", 0xFC));
    EXPECT_EQ(columns("K", 0xFC), columns("M", 0x81));
    // Without this the test would also pass for a font whose glyphs 0x81 and 0xFC look the same,
    // and would then say nothing about the order.
    EXPECT_NE(columns("K", 0xFC), columns("M", 0xFC));
}

// A file that gives no character, or only dark ones, is an error and writes nothing.
TEST_F(LumTableCli, AnImportThatReadsNothingFails)
{
    const auto before = FileBytes(workbook);
    const fs::path empty = dir / "leer.txt";
    std::ofstream(empty.string()) << "";
    const fs::path dark = dir / "dunkel.txt";
    {
        // The inner block closes the file, so its text is on disk before the tool reads it.
        std::ofstream out(dark.string());
        out << "= 41 A\n";
        for (int row = 0; row < 8; ++row)
            out << "........\n";
    }
    // A PSF2 of one glyph whose Unicode table names only U+2500, which Windows-1252 lacks.
    const fs::path boxOnly = dir / "box.psf";
    {
        // The PSF2 signature. With the seven fields that follow it makes 4 + 7 * 4 = 32 bytes, the
        // header size that the second field states.
        std::string font = {'\x72', '\xB5', '\x4A', '\x86'};
        // Version 0, header size 32, flag 1 for a Unicode table, one glyph of 8 bytes, height 8,
        // width 8. The inner loop writes the low byte first, so 32 becomes 20 00 00 00.
        for (std::uint32_t field : {0u, 32u, 1u, 1u, 8u, 8u, 8u})
            for (int shift = 0; shift < 32; shift += 8)
                font.push_back(static_cast<char>(field >> shift));
        // Eight fully lit rows, then the glyph's entry in the Unicode table: U+2500 in UTF-8,
        // ended by FF. The glyph has dots, so its character is the only reason left to refuse it.
        font += std::string(8, '\xFF') + "\xE2\x94\x80\xFF";
        std::ofstream(boxOnly.string(), std::ios::binary) << font;
    }
    const struct {
        std::vector<std::string> arguments;
        // The file with the dark character fails in two ways. With the range 66-90 its character
        // 65 is left out and nothing remains; without a range one character is read, but none of
        // its dots is lit.
        const char* message;
    } cases[] = {
        {{"import", "--table", "K", "--format", "text", "--force", empty.string()}, "gibt kein Zeichen von 0 bis 255"},
        {{"import", "--table", "K", "--format", "text", "--force", "--range", "66-90", dark.string()},
         "gibt kein Zeichen von 66 bis 90"},
        {{"import", "--table", "K", "--format", "text", "--force", dark.string()},
         "leuchtet bei keinem der 1 Zeichen von 0 bis 255 ein Punkt"},
        {{"import", "--table", "K", "--format", "psf", "--force", boxOnly.string()}, "gibt kein Zeichen"},
    };
    for (const auto& c : cases) {
        const auto result = LumTable(withWorkbook(c.arguments));
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_THAT(result.output, HasSubstr(c.message));
    }
    // All of these imports had --force, which allows overwriting but does not turn an empty result
    // into a success.
    EXPECT_EQ(FileBytes(workbook), before);
    // The same file goes in by number, where glyph 0 fills character 0. This shows that the file
    // itself is well formed and that the refusals above came from its Unicode table.
    const auto byNumber = LumTable(
        withWorkbook({"import", "--table", "K", "--format", "psf", "--by-number", "--force", boxOnly.string()}));
    EXPECT_EQ(byNumber.exitCode, 0) << byNumber.output;
}

// A table out as a BDF font and in again through FreeType: every character where it
// was, those whose Unicode character lies far from their number (128, the euro sign)
// too.
TEST_F(LumTableCli, ABdfFontOfATableReadsBackAsAFont)
{
    const fs::path bdf = dir / "C.bdf";
    const auto out = LumTable(withWorkbook({"export", "--table", "C", "--format", "bdf", "-o", bdf.string()}));
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_EQ(out.output, "„" + bdf.string() + "“ geschrieben: 256 Zeichen aus Tabelle C.\n");
    const auto in = LumTable(withWorkbook({"import", "--table", "Q", "--format", "font", "--force", bdf.string()}));
    ASSERT_EQ(in.exitCode, 0) << in.output;
    EXPECT_EQ(in.output, "Tabelle Q: 256 Zeichen aus „" + bdf.string() + "“ eingelesen.\n");
    // Besides 128, character 0x9F is also one whose Unicode value, U+0178, is not its number. Q
    // held its own codes before, so a character the import passed over would show up here.
    for (int character : {0, 65, 128, 0x9F, 0xC4, 255})
        for (int field = 0; field < 8; ++field)
            EXPECT_EQ(FieldOnDisk(workbook, "Q", static_cast<std::size_t>(character), "0" + std::to_string(field)).text,
                      FixtureCode(3, character, field))
                << "character " << character << ", column " << field;
}

CommandResult LumEprom(const std::vector<std::string>& arguments)
{
    // Built like the command of LumTable: the path is $0, the arguments follow unchanged, and
    // messages are joined to the output.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", (BinDir() / "lum-eprom").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command);
}

// An image of built-in tables read back into user tables gives the same image again.
TEST_F(LumTableCli, AnEpromImageComesBackIntoUserTablesByteForByte)
{
    // The import is not told which of the two formats it gets and has to recognise Intel HEX from
    // the contents.
    for (const char* format : {"bin", "ihex"}) {
        SCOPED_TRACE(format);
        const fs::path image = dir / (std::string("image.") + format);
        const fs::path again = dir / "again.bin";
        ASSERT_EQ(LumEprom({"--workbook", workbook.string(), "--type", "27128", "--banks", "A,B,C,D,E,F,G,H",
                            "--format", format, "-o", image.string()})
                      .exitCode,
                  0);
        // "-" passes over a bank. Banks 0, 1 and 3 of the image, holding A, B and D, go into K, L
        // and M; C is left out.
        const auto imported =
            LumTable(withWorkbook({"import", "--format", "eprom", "--banks", "K,L,-,M", "--force", image.string()}));
        ASSERT_EQ(imported.exitCode, 0) << imported.output;
        EXPECT_THAT(imported.output, HasSubstr("Tabelle M: 256 Zeichen"));
        // K, L and M now stand where A, B and D stood, and C is taken from its own table, so the
        // image must equal the first one.
        ASSERT_EQ(LumEprom({"--workbook", workbook.string(), "--type", "27128", "--banks", "K,L,C,M,E,F,G,H", "-o",
                            again.string()})
                      .exitCode,
                  0);
        // Written without --format, as is the image it is compared with. The Intel HEX file of the
        // second pass is text and could not be compared byte for byte.
        const fs::path binary = dir / "image.bin.reference";
        ASSERT_EQ(LumEprom({"--workbook", workbook.string(), "--type", "27128", "--banks", "A,B,C,D,E,F,G,H", "-o",
                            binary.string()})
                      .exitCode,
                  0);
        EXPECT_EQ(FileBytes(again), FileBytes(binary));
    }
    // Uses image.bin, left from the first pass of the loop. A 27128 has 8 banks of 2048 bytes, so
    // the ninth name has no bank to read from.
    const auto tooMany = LumTable(withWorkbook(
        {"import", "--format", "eprom", "--banks", "K,L,M,N,O,P,Q,R,S", "--force", (dir / "image.bin").string()}));
    EXPECT_EQ(tooMany.exitCode, 1);
    EXPECT_THAT(tooMany.output, HasSubstr("hat nur 8 Bänke; genannt sind 9"));
}

// A dump whose EPROM starts at 4000 of the file goes in with --offset; without it the
// data would land in the wrong banks.
TEST_F(LumTableCli, AnEpromDumpAtAnOffsetComesIntoItsBanks)
{
    const fs::path image = dir / "image.bin";
    const fs::path shifted = dir / "shifted.hex";
    // Four banks of 256 characters with 8 bytes each make 8192 bytes, the size of a 2764.
    ASSERT_EQ(LumEprom({"--workbook", workbook.string(), "--banks", "A,B,C,D", "-o", image.string()}).exitCode, 0);
    // srec_cat moves the data up to address 4000 and writes it as Intel HEX, which keeps
    // addresses, where a plain binary file would need filling in front. It has to be installed for
    // this test to pass.
    ASSERT_EQ(RunCommand({"srec_cat", image.string(), "-binary", "-offset", "0x4000", "-o", shifted.string(), "-intel"})
                  .exitCode,
              0);
    // The offset is taken off each address, so file address 4000 becomes the start of bank 0. A
    // then arrives in K, and D, from bank 3, in L.
    const auto imported = LumTable(withWorkbook(
        {"import", "--format", "eprom", "--banks", "K,-,-,L", "--offset", "0x4000", "--force", shifted.string()}));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    for (int character : {0, 65, 255})
        for (int field = 0; field < 8; ++field) {
            const std::string name = "0" + std::to_string(field);
            const auto at = static_cast<std::size_t>(character);
            EXPECT_EQ(FieldOnDisk(workbook, "K", at, name).text, FieldOnDisk(workbook, "A", at, name).text);
            EXPECT_EQ(FieldOnDisk(workbook, "L", at, name).text, FieldOnDisk(workbook, "D", at, name).text);
        }
    // A programmer's 64 KiB buffer holding the 2764: read as such, and said so.
    std::vector<std::uint8_t> buffer = FileBytes(image);
    // FF is what an erased EPROM byte reads as. Everything behind the first 8192 bytes is filled
    // with it, and the size is recognised from that.
    buffer.resize(65536, 0xFF);
    const fs::path large = dir / "buffer.bin";
    WriteBytes(large, buffer);
    const auto fromBuffer =
        LumTable(withWorkbook({"import", "--format", "eprom", "--banks", "-,K", "--force", large.string()}));
    ASSERT_EQ(fromBuffer.exitCode, 0) << fromBuffer.output;
    // The address in the message is hexadecimal: 2000 is 8192, the first byte behind the data.
    EXPECT_EQ(fromBuffer.output, "Die Datei „" + large.string()
                                     + "“ hat 65536 Bytes; ab Adresse 2000 ist alles gelöscht (FF): gelesen als 2764 "
                                       "mit 8192 Bytes.\nTabelle K: 256 Zeichen aus „"
                                     + large.string() + "“ eingelesen.\n");
    // Bank 0 is passed over, so K now holds table B from bank 1 and no longer the A of the import
    // above.
    EXPECT_EQ(FieldOnDisk(workbook, "K", 65, "03").text, FieldOnDisk(workbook, "B", 65, "03").text);

    const auto wrong =
        LumTable(withWorkbook({"import", "--format", "eprom", "--banks", "K", "--offset", "-1", shifted.string()}));
    // A bad address counts as a mistake in the command line, hence 2. It is reported before the
    // import into K, which has no --force here, can be refused.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_THAT(wrong.output, HasSubstr("„--offset“ braucht beim EPROM-Abbild eine Adresse"));
}

// A code cell typed with something that is no code counts 0 wherever the table goes, and
// every tool names it once on standard error, apart from what it writes.
TEST_F(LumTableCli, EveryToolNamesACellThatHoldsNoByteOnce)
{
    {
        // The codes are written through the store, past the tools. The block ends before a tool
        // runs, so the store has been saved and released by then.
        const auto store = WorkbookStore::open(workbook.string());
        store->writeField("K", 65, "03", "ZZ");
        store->writeField("K", 66, "00", "G1");
        store->save();
    }
    const std::string atA = "Tabelle „K“, Zeichen 65, Spalte „03“: Der Code „ZZ“ ist kein Byte und zählt als 00.";
    const std::string atB = "Tabelle „K“, Zeichen 66, Spalte „00“: Der Code „G1“ ist kein Byte und zählt als 00.";
    const std::string written = (dir / "written").string();
    const auto stderrOf = [&](const char* tool, const std::vector<std::string>& arguments) {
        // The order of the redirections matters: standard error first goes where standard output
        // points, to the reader of this test, and only then is standard output sent to the file.
        // The other way round both would end in the file.
        std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1 >'" + written + "'",
                                         (BinDir() / tool).string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunCommand(command);
    };
    const struct {
        const char* name;
        const char* tool;
        std::vector<std::string> arguments;
        // The whole of standard error, compared for equality, so a message given twice fails.
        // Range 66-70 leaves out character 65 and with it the first message; "ABA" uses character
        // 65 twice and the EPROM holds K twice, yet each cell is named once.
        std::string named;
    } cases[] = {
        {"C header", "lum-table", withWorkbook({"export", "--table", "K,A", "--format", "c", "-o", "-"}),
         "lum-table: " + atA + "\nlum-table: " + atB + "\n"},
        {"text art of the range", "lum-table",
         withWorkbook({"export", "--table", "K", "--format", "text", "--range", "66-70", "-o", "-"}),
         "lum-table: " + atB + "\n"},
        {"running text using A twice", "lum-table",
         withWorkbook({"text", "--table", "K", "--text", "ABA", "--format", "bin", "-o", "-"}),
         "lum-table: " + atA + "\nlum-table: " + atB + "\n"},
        {"EPROM image with K in two banks",
         "lum-eprom",
         {"--workbook", workbook.string(), "--banks", "K,A,K", "-o", (dir / "image.bin").string()},
         "lum-eprom: " + atA + "\nlum-eprom: " + atB + "\n"},
        {"a table without such cells", "lum-table",
         withWorkbook({"export", "--table", "L", "--format", "c", "-o", "-"}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = stderrOf(c.tool, c.arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, c.named);
    }
    // The byte itself is 0, as the EPROM window makes it.
    const std::vector<std::uint8_t> image = FileBytes(dir / "image.bin");
    // A character takes 8 bytes, one for each column, so character 65, column 3 is byte 8 * 65 + 3
    // = 523 of bank 0.
    EXPECT_EQ(image.at(8 * 65 + 3), 0x00);
    // K again, in bank 2: 2 * 2048 + 8 * 66 = 4624 is character 66, column 0.
    EXPECT_EQ(image.at(2 * 2048 + 8 * 66), 0x00);
    const auto header = LumTable(withWorkbook({"export", "--table", "K", "--format", "c", "--range", "65", "-o", "-"}));
    // The three columns before the bad cell keep their own codes, so only the cell itself turns
    // into 0x00.
    EXPECT_THAT(header.output, HasSubstr("{0x" + FixtureCode(11, 65, 0) + ", 0x" + FixtureCode(11, 65, 1) + ", 0x"
                                         + FixtureCode(11, 65, 2) + ", 0x00, 0x"));
    // The workbook is only read.
    EXPECT_EQ(FieldOnDisk(workbook, "K", 65, "03").text, "ZZ");
}

// Exports onto a FIFO, through a link and into a directory.
TEST_F(LumTableCli, AnExportGoesIntoAFifoAndThroughALinkButNotOverADirectory)
{
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string lumTable = (BinDir() / "lum-table").string();
    // Opening a FIFO for writing waits for a reader, so cat has to run in the background first.
    // The tool's report goes to /dev/null and cat's copy is what gets captured. The status is kept
    // before wait, which would replace it, and wait lets cat finish before the shell ends.
    const auto fromFifo = RunCommand({"sh", "-c",
                                      "cat \"$1\" & \"$0\" export --workbook \"$2\" --table C --format text "
                                      "--range 65 -o \"$1\" >/dev/null; status=$?; wait; exit $status",
                                      lumTable, fifo.string(), workbook.string()});
    EXPECT_EQ(fromFifo.exitCode, 0);
    const auto toStandardOutput =
        LumTable(withWorkbook({"export", "--table", "C", "--format", "text", "--range", "65", "-o", "-"}));
    EXPECT_EQ(fromFifo.output, toStandardOutput.output) << "the reader of the FIFO gets what the file would hold";
    // The export has to write into the FIFO; putting a finished file in its place would leave a
    // regular file here.
    EXPECT_TRUE(fs::is_fifo(fifo));

    fs::create_directory(dir / "headers");
    // The target is relative to the directory of the link and does not exist yet, so the export
    // has to create headers/glyphs.h through the link.
    fs::create_symlink("headers/glyphs.h", dir / "glyphs.h");
    const auto throughLink =
        LumTable(withWorkbook({"export", "--table", "C", "--format", "c", "-o", (dir / "glyphs.h").string()}));
    EXPECT_EQ(throughLink.exitCode, 0) << throughLink.output;
    // The link itself must survive; replacing it would leave the real file in headers unwritten.
    EXPECT_TRUE(fs::is_symlink(dir / "glyphs.h"));
    EXPECT_THAT(TextOf(dir / "headers" / "glyphs.h"), HasSubstr("static const uint8_t"));

    const auto overDirectory =
        LumTable(withWorkbook({"export", "--table", "C", "--format", "c", "-o", (dir / "headers").string()}));
    EXPECT_EQ(overDirectory.exitCode, 1);
    EXPECT_THAT(overDirectory.output, HasSubstr("an ihrer Stelle steht ein Verzeichnis"));
    EXPECT_TRUE(fs::is_directory(dir / "headers"));
}

// An import whose report meets a full device (made in the scratch directory): the
// characters are saved, the message says so, and the status tells the report failed.
TEST_F(LumTableCli, AnImportWhoseReportCannotBeWrittenIsSavedAndSaysSo)
{
    const fs::path full = dir / "full";
    // Character device 1, 7 is what Linux has as /dev/full, where each write fails for lack of
    // space. Making one needs rights that a test run may not have, hence the skip.
    if (::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device nodes may be made here";
    const fs::path art = dir / "C.txt";
    ASSERT_EQ(
        LumTable(withWorkbook({"export", "--table", "C", "--format", "text", "--range", "65", "-o", art.string()}))
            .exitCode,
        0);
    // Standard error goes to the reader of this test and standard output, with the report, onto
    // the full device. The message about the failure can therefore still be read.
    const auto result = RunCommand({"sh", "-c", "exec \"$0\" \"$@\" 2>&1 >\"" + full.string() + "\"",
                                    (BinDir() / "lum-table").string(), "import", "--workbook", workbook.string(),
                                    "--table", "Q", "--format", "text", "--force", art.string()});
    // A status of its own: 1 would tell a script that nothing was imported, though the characters
    // are already in the workbook.
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, "lum-table: Die Zeichen sind in der Arbeitsmappe „" + workbook.string()
                                 + "“ gespeichert, aber der Bericht darüber kann nicht geschrieben werden: "
                                   "Datenträger voll.\n");
    // Read from the file on disk, so the message is held to what it claims.
    EXPECT_EQ(FieldOnDisk(workbook, "Q", 65, "03").text, FixtureCode(3, 65, 3));
}

TEST(LumTableHelp, IsGermanAndAFullOutputFails)
{
    const auto help = LumTable({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, StartsWith("Aufruf: lum-table export"));
    // The limits that a running text is refused beyond, as the exports take them.
    EXPECT_THAT(help.output, HasSubstr("4 bis 24"));
    // Built from the constants of the export, so a limit that is changed there but not in the help
    // text fails here.
    EXPECT_THAT(help.output, HasSubstr("höchstens " + std::to_string(kMaxRunningTextCharacters) + " Zeichen"));
    EXPECT_THAT(help.output, HasSubstr("höchstens " + std::to_string(kMaxPngWidth) + " Pixel"));
    // Whole millions by integer division, as the help text has to print them.
    EXPECT_THAT(help.output, HasSubstr("höchstens " + std::to_string(kMaxGifFrames) + " Bilder und zusammen "
                                       + std::to_string(kMaxGifPixels / 1000000) + " Millionen Pixel"));
    EXPECT_THAT(help.output, HasSubstr("\n  -V, --version     Name und Version des Programms\n"));
    for (const char* option : {"--version", "-V"}) {
        // The option is accepted behind a subcommand that lacks all its other arguments, so it has
        // to be seen before those are checked.
        const auto version = LumTable({"export", option});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.output, ToolVersionText("lum-table"));
    }
    if (fs::exists("/dev/full")) {
        // Here both streams go onto the full device, and only the status can tell of the failure.
        // It is 1 and not the 3 of the import above, as nothing was saved.
        const auto full =
            RunCommand({"sh", "-c", "exec \"$0\" --help >/dev/full 2>&1", (BinDir() / "lum-table").string()});
        EXPECT_EQ(full.exitCode, 1);
    }
}

// A running text's columns, and the workbook never written over.
TEST_F(LumTableCli, RunningTextWritesItsColumns)
{
    const fs::path columns = dir / "a.bin";
    const auto made = LumTable(withWorkbook({"text", "--table", "K", "--text", "AA", "--modules", "1", "--no-gap",
                                             "--mode", "characters", "--format", "bin", "-o", columns.string()}));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_EQ(made.output, "„" + columns.string() + "“ geschrieben: die Laufschrift aus Tabelle K.\n");
    std::string a;
    // Turns the hexadecimal codes of K's "A" into the eight bytes that the file should hold for
    // one character.
    for (int field = 0; field < 8; ++field)
        a.push_back(static_cast<char>(std::stoi(FixtureCode(11, 'A', field), nullptr, 16)));
    // Without gaps each character takes 8 columns and the one module adds 8 dark ones: 8 + 8 + 8 =
    // 24 bytes.
    EXPECT_EQ(TextOf(columns), a + a + std::string(8, '\0')) << "two characters and one blank module";

    const std::string before = TextOf(workbook);
    // The output path is the workbook that the command reads from, and it must be refused before
    // the file is opened for writing, or the tables would be lost.
    const auto over =
        LumTable(withWorkbook({"text", "--table", "K", "--text", "A", "--format", "bin", "-o", workbook.string()}));
    EXPECT_EQ(over.exitCode, 1) << over.output;
    EXPECT_EQ(TextOf(workbook), before);
    // Called without the text to show, which is a mistake in the command line and so gives 2.
    EXPECT_EQ(LumTable({"text", "--table", "K", "--format", "gif"}).exitCode, 2);

    const fs::path tooLong = dir / "lang.gif";
    // One character above the limit, the smallest length that must be refused.
    const auto refused =
        LumTable(withWorkbook({"text", "--table", "K", "--text", std::string(kMaxRunningTextCharacters + 1, 'A'),
                               "--format", "gif", "-o", tooLong.string()}));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, HasSubstr("höchstens " + std::to_string(kMaxRunningTextCharacters)));
    // A refused export must not leave an empty or half-written file behind.
    EXPECT_FALSE(fs::exists(tooLong));
}

} // namespace
} // namespace lum::test
