// Runs the built lum-table as a user would.
#include "support/run_command.hpp"
#include "support/test_paths.hpp"
#include "tables/store_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lum::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// lum-table with its standard error joined to its standard output.
CommandResult LumTable(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", (BinDir() / "lum-table").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command);
}

std::string TextOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LumTableCli : public ::testing::Test {
protected:
    LumTableCli() : workbook(CopyFixture(dir, "gnumeric-biff5.xls")) {}

    std::vector<std::string> withWorkbook(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin() + 1, {"--workbook", workbook.string()});
        return arguments;
    }

    ScratchDir dir;
    fs::path workbook;
};

// Text art out of one table and into another: the characters arrive as they left, and
// nothing else of the workbook changes.
TEST_F(LumTableCli, TextArtGoesOutAndComesBackIntoAUserTable)
{
    const fs::path art = dir / "C.txt";
    const auto out = LumTable(withWorkbook({"export", "--table", "C", "--format", "text", "--range", "48-57", "-o", art.string()}));
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_EQ(out.output, "„" + art.string() + "“ geschrieben: 10 Zeichen aus Tabelle C.\n");

    const auto refused = LumTable(withWorkbook({"import", "--table", "Q", "--format", "text", art.string()}));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, HasSubstr("Diese Zeichen enthalten schon Codes: Tabelle „Q“: Zeichen 48 bis 57."));
    EXPECT_THAT(refused.output, HasSubstr("Mit --force werden sie überschrieben; es wurde nichts geschrieben."));
    EXPECT_EQ(FieldOnDisk(workbook, "Q", 48, "00").text, FixtureCode(17, 48, 0));

    const auto imported = LumTable(withWorkbook({"import", "--table", "Q", "--format", "text", "--force", art.string()}));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_EQ(imported.output, "Tabelle Q: 10 Zeichen aus „" + art.string() + "“ eingelesen.\n");
    for (int character : {48, 57})
        for (int field = 0; field < 8; ++field)
            EXPECT_EQ(FieldOnDisk(workbook, "Q", static_cast<std::size_t>(character), "0" + std::to_string(field)).text,
                      FixtureCode(3, character, field));
    EXPECT_EQ(FieldOnDisk(workbook, "Q", 47, "00").text, FixtureCode(17, 47, 0));
    EXPECT_EQ(FieldOnDisk(workbook, "C", 48, "00").text, FixtureCode(3, 48, 0));

    const auto again = LumTable(withWorkbook({"export", "--table", "Q", "--format", "text", "--range", "48-57", "-o", "-"}));
    EXPECT_EQ(again.output.substr(again.output.find('\n')), TextOf(art).substr(TextOf(art).find('\n')))
        << "the same pictures under another table heading";
}

TEST_F(LumTableCli, ACHeaderOfSeveralTablesHoldsOneArrayEach)
{
    const auto out = LumTable(withWorkbook({"export", "--table", "A,K", "--format", "c", "--range", "65", "--name", "glyphs", "-o", "-"}));
    ASSERT_EQ(out.exitCode, 0) << out.output;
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
    ASSERT_EQ(LumTable(withWorkbook({"export", "--table", "B", "--format", "png", "-o", sheet.string()})).exitCode, 0);
    const struct { std::vector<std::string> arguments; int exitCode; const char* message; } cases[] = {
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
        EXPECT_THAT(result.output, StartsWith("lum-table: ")) << c.message;
        EXPECT_THAT(result.output, HasSubstr(c.message));
    }
    EXPECT_EQ(FileBytes(workbook), before);
}

TEST_F(LumTableCli, APngSheetOfATableReadsBackIntoAUserTable)
{
    const fs::path sheet = dir / "sheet.png";
    ASSERT_EQ(LumTable(withWorkbook({"export", "--table", "B", "--format", "png", "--dot-size", "5", "-o", sheet.string()})).exitCode, 0);
    const auto imported = LumTable(withWorkbook({"import", "--table", "Z", "--format", "png", "--force", sheet.string()}));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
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

    const auto psf = LumTable(withWorkbook({"import", "--table", "K", "--format", "psf", "--unicode", "--force", consoleFont.string()}));
    ASSERT_EQ(psf.exitCode, 0) << psf.output;
    EXPECT_THAT(psf.output, HasSubstr("Tabelle K: 213 Zeichen"));
    EXPECT_THAT(psf.output, HasSubstr("Für 43 Zeichen hat die Schrift keine Glyphe: 0, 1, 2"));
    // "H" of an 8 x 8 console font: two full columns joined by a bar in the middle.
    const std::string bar = FieldOnDisk(workbook, "K", 'H', "03").text;
    EXPECT_EQ(FieldOnDisk(workbook, "K", 'H', "01").text, FieldOnDisk(workbook, "K", 'H', "06").text);
    EXPECT_NE(bar, "00");

    const auto x11 = LumTable(withWorkbook({"import", "--table", "L", "--format", "font", "--range", "65-90", "--force", x11Font.string()}));
    ASSERT_EQ(x11.exitCode, 0) << x11.output;
    // A 5 x 7 capital stands on row 1 from column 1: bit 0 is never lit, column 0 dark.
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_EQ(FieldOnDisk(workbook, "L", static_cast<std::size_t>(letter), "00").text, "00") << char(letter);
        const int column1 = std::stoi(FieldOnDisk(workbook, "L", static_cast<std::size_t>(letter), "01").text, nullptr, 16);
        EXPECT_EQ(column1 & 1, 0) << char(letter);
    }

    const fs::path exported = dir / "K.psf";
    ASSERT_EQ(LumTable(withWorkbook({"export", "--table", "K", "--format", "psf", "-o", exported.string()})).exitCode, 0);
    ASSERT_EQ(LumTable(withWorkbook({"import", "--table", "Z", "--format", "psf", "--force", exported.string()})).exitCode, 0);
    for (int character : {0, int{'H'}, 0xC4, 255})
        for (int field = 0; field < 8; ++field) {
            const std::string name = "0" + std::to_string(field);
            EXPECT_EQ(FieldOnDisk(workbook, "Z", static_cast<std::size_t>(character), name).text,
                      FieldOnDisk(workbook, "K", static_cast<std::size_t>(character), name).text);
        }
}

CommandResult LumEprom(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", (BinDir() / "lum-eprom").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command);
}

// An image of built-in tables read back into user tables gives the same image again.
TEST_F(LumTableCli, AnEpromImageComesBackIntoUserTablesByteForByte)
{
    for (const char* format : {"bin", "ihex"}) {
        SCOPED_TRACE(format);
        const fs::path image = dir / (std::string("image.") + format);
        const fs::path again = dir / "again.bin";
        ASSERT_EQ(LumEprom({"--workbook", workbook.string(), "--type", "27128", "--banks", "A,B,C,D,E,F,G,H",
                            "--format", format, "-o", image.string()}).exitCode, 0);
        const auto imported = LumTable(withWorkbook({"import", "--format", "eprom", "--banks", "K,L,-,M",
                                                     "--force", image.string()}));
        ASSERT_EQ(imported.exitCode, 0) << imported.output;
        EXPECT_THAT(imported.output, HasSubstr("Tabelle M: 256 Zeichen"));
        ASSERT_EQ(LumEprom({"--workbook", workbook.string(), "--type", "27128", "--banks", "K,L,C,M,E,F,G,H",
                            "-o", again.string()}).exitCode, 0);
        const fs::path binary = dir / "image.bin.reference";
        ASSERT_EQ(LumEprom({"--workbook", workbook.string(), "--type", "27128", "--banks", "A,B,C,D,E,F,G,H",
                            "-o", binary.string()}).exitCode, 0);
        EXPECT_EQ(FileBytes(again), FileBytes(binary));
    }
    const auto tooMany = LumTable(withWorkbook({"import", "--format", "eprom", "--banks", "K,L,M,N,O,P,Q,R,S",
                                                "--force", (dir / "image.bin").string()}));
    EXPECT_EQ(tooMany.exitCode, 1);
    EXPECT_THAT(tooMany.output, HasSubstr("hat nur 8 Bänke; genannt sind 9"));
}

TEST(LumTableHelp, IsGermanAndAFullOutputFails)
{
    const auto help = LumTable({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, StartsWith("Aufruf: lum-table export"));
    if (fs::exists("/dev/full")) {
        const auto full = RunCommand({"sh", "-c", "exec \"$0\" --help >/dev/full 2>&1", (BinDir() / "lum-table").string()});
        EXPECT_EQ(full.exitCode, 1);
    }
}

// A running text's columns, and the workbook never written over.
TEST_F(LumTableCli, RunningTextWritesItsColumns)
{
    const fs::path columns = dir / "a.bin";
    const auto made = LumTable(withWorkbook(
        {"text", "--table", "K", "--text", "AA", "--modules", "1", "--no-gap", "--mode", "characters", "--format",
         "bin", "-o", columns.string()}));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_EQ(made.output, "„" + columns.string() + "“ geschrieben: die Laufschrift aus Tabelle K.\n");
    std::string a;
    for (int field = 0; field < 8; ++field)
        a.push_back(static_cast<char>(std::stoi(FixtureCode(11, 'A', field), nullptr, 16)));
    EXPECT_EQ(TextOf(columns), a + a + std::string(8, '\0')) << "two characters and one blank module";

    const std::string before = TextOf(workbook);
    const auto over = LumTable(withWorkbook({"text", "--table", "K", "--text", "A", "--format", "bin", "-o",
                                             workbook.string()}));
    EXPECT_EQ(over.exitCode, 1) << over.output;
    EXPECT_EQ(TextOf(workbook), before);
    EXPECT_EQ(LumTable({"text", "--table", "K", "--format", "gif"}).exitCode, 2);
}

} // namespace
} // namespace lum::test
