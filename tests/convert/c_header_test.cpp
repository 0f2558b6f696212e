/*
 * Checks the C header written for a table of glyphs, first as plain text and then by handing it to
 * a real compiler. The text tests compare single lines of WriteCHeader's result and need no tools.
 * The CHeaderCompiled fixture writes the header to a scratch directory, builds a C program around
 * it and compares what that program prints, so it needs cc on the PATH. Both halves take layouts
 * and expected bytes from kLayouts, so a change there reaches the text check and the compiled
 * check alike.
 */
#include "convert/c_header.hpp"

#include "convert/convert_error.hpp"

#include "convert_test_support.hpp"
#include "support/run_command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace lum::test {
namespace {

using ::testing::HasSubstr;

// Dots that tell the four layouts apart: column 0 top, column 1 rows 6 and 0 (bottom),
// column 7 rows 1 and 0.
constexpr CharacterCode kKnownGlyph = {0x80, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03};

struct LayoutCase {
    CHeaderLayout layout;
    bool reversedBits;
    const char* bytes; // of kKnownGlyph, as the header writes them
};
// Rows run from bit 7 at the top to bit 0 at the bottom. In the Rows layout the last byte gathers
// bit 0 of every column: columns 1 and 7 have it set, which gives 0x40 | 0x01 = 0x41. Reversed
// bits mirror each byte on its own and leave the order of the bytes alone, so 0x41 becomes 0x82
// and 0x03 becomes 0xC0.
constexpr LayoutCase kLayouts[] = {
    {CHeaderLayout::Columns, false, "0x80, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03"},
    {CHeaderLayout::Columns, true, "0x01, 0x82, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0"},
    {CHeaderLayout::Rows, false, "0x80, 0x40, 0x00, 0x00, 0x00, 0x00, 0x01, 0x41"},
    {CHeaderLayout::Rows, true, "0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x80, 0x82"},
};

// "0x80, 0x41, ..." as the C program below prints a row: "8041...".
std::string Printed(std::string bytes)
{
    std::string printed;
    // The search resumes two places after a match, past the prefix just found, and ends when find
    // returns npos.
    for (std::size_t at = bytes.find("0x"); at != std::string::npos; at = bytes.find("0x", at + 2))
        printed += bytes.substr(at + 2, 2);
    return printed;
}

TEST(CHeaderWriter, EachLayoutGivesItsBytesForAKnownGlyph)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.bytes);
        const CHeaderOptions options{.layout = c.layout, .reversedBits = c.reversedBits};
        EXPECT_THAT(WriteCHeader({{0x41, kKnownGlyph}}, options),
                    HasSubstr("{" + std::string(c.bytes) + "}, /*  65 0x41 A */\n"));
    }
}

TEST(CHeaderWriter, LabelsEachCharacterWithItsNumberAndItsCharacter)
{
    GlyphTable table;
    // These numbers leave gaps, so FIRST and LAST span 0 to 255 while COUNT and the array's first
    // dimension are 6, the rows really present.
    for (const int number : {0x00, 0x20, 0x41, 0x80, 0xC4, 0xFF})
        table[static_cast<std::uint8_t>(number)] = {};
    const std::string header = WriteCHeader(table, {.arrayName = "font"});
    for (const char* label : {"/*   0 0x00 NUL */", "/*  32 0x20 SP */", "/*  65 0x41 A */", "/* 128 0x80 € */",
                              "/* 196 0xC4 Ä */", "/* 255 0xFF ÿ */"})
        EXPECT_THAT(header, HasSubstr(label));
    EXPECT_THAT(header, HasSubstr("#define FONT_FIRST 0 /* 0x00 */\n"));
    EXPECT_THAT(header, HasSubstr("#define FONT_LAST 255 /* 0xFF */\n"));
    EXPECT_THAT(header, HasSubstr("#define FONT_COUNT 6\n"));
    EXPECT_THAT(header, HasSubstr("static const uint8_t font[6][8] = {\n"));
}

TEST(CHeaderWriter, RefusesANameThatIsNoCIdentifierAndAnEmptyTable)
{
    const GlyphTable one = {{0x41, kKnownGlyph}};
    // The refused names break the rule in turn: empty, a digit first, a character other than ASCII
    // letters, digits and underscore, words C keeps for itself, and the reserved beginnings of two
    // underscores or an underscore with a capital. One underscore before a small letter passes, as
    // _font shows below.
    for (const char* name :
         {"", "9font", "font-8", "mein font", "schrift_ä", "int", "static", "bool", "_Bool", "__font", "_Font"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(WriteCHeader(one, {.arrayName = name}), ConvertError);
    }
    for (const char* name : {"font", "_font", "Font8x8", "f", "lum_table_K"})
        EXPECT_NO_THROW(WriteCHeader(one, {.arrayName = name})) << name;
    EXPECT_THROW(WriteCHeader({}), ConvertError);
}

class CHeaderCompiled : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without a compiler
        // reports a skip and no failure.
        if (!IsOnPath("cc"))
            GTEST_SKIP() << "no C compiler (cc) on PATH";
    }

    // Compiles the header alone, then a program that includes it and prints FIRST, LAST,
    // COUNT and then one line per row (with its number when the table has gaps); returns
    // what the program printed.
    std::string compileAndRun(const std::string& header, bool gaps)
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the compiler reads them.
        std::ofstream(dir_ / "font.h") << header;
        std::ofstream(dir_ / "only_header.c") << "#include \"font.h\"\n";
        std::ofstream(dir_ / "print.c")
            << "#include \"font.h\"\n#include <stdio.h>\n"
               "int main(void) {\n"
               "    int i, b;\n"
               "    printf(\"%d %d %d\\n\", LUM_FONT_FIRST, LUM_FONT_LAST, LUM_FONT_COUNT);\n"
               "    for (i = 0; i < LUM_FONT_COUNT; ++i) {\n"
            << (gaps ? "        printf(\"%02X:\", lum_font_codes[i]);\n" : "")
            << "        for (b = 0; b < 8; ++b)\n"
               "            printf(\"%02X\", lum_font[i][b]);\n"
               "        printf(\"\\n\");\n"
               "    }\n"
               "    return 0;\n"
               "}\n";
        // Any warning counts as an error, so the header has to be clean C99 and not merely
        // compile.
        const std::vector<std::string> strict = {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror"};
        std::vector<std::string> compile = {"cc", "-c", "-o", (dir_ / "only_header.o").string()};
        compile.insert(compile.end(), strict.begin(), strict.end());
        compile.push_back((dir_ / "only_header.c").string());
        // A source file holding nothing but the include shows that the header brings in whatever
        // its own types need. A failure is only recorded here, and the program is still built.
        EXPECT_EQ(RunCommand(compile).exitCode, 0) << header;

        std::vector<std::string> build = {"cc", "-o", (dir_ / "print").string()};
        build.insert(build.end(), strict.begin(), strict.end());
        build.push_back((dir_ / "print.c").string());
        // Returning here keeps a print program left by an earlier call in the same test from being
        // run in place of this one.
        if (RunCommand(build).exitCode != 0) {
            ADD_FAILURE() << "the program does not build with\n" << header;
            return {};
        }
        const CommandResult run = RunCommand({(dir_ / "print").string()});
        EXPECT_EQ(run.exitCode, 0);
        return run.output;
    }

private:
    // GoogleTest builds a new fixture for each test, so tests do not share this directory; calls
    // within one test overwrite the same file names.
    ScratchDir dir_;
};

TEST_F(CHeaderCompiled, AProgramPrintsTheBytesOfEveryLayout)
{
    // The numbers follow each other without a gap, so the program is built without any use of
    // lum_font_codes.
    const GlyphTable table = {{0x20, {}}, {0x21, kKnownGlyph}, {0x22, {0xFF, 0, 0, 0, 0, 0, 0, 0x01}}};
    for (const bool progmem : {false, true})
        for (const LayoutCase& c : kLayouts) {
            SCOPED_TRACE(std::string(c.bytes) + (progmem ? " PROGMEM" : ""));
            const CHeaderOptions options{.layout = c.layout, .reversedBits = c.reversedBits, .progmem = progmem};
            const std::string printed = compileAndRun(WriteCHeader(table, options), false);
            EXPECT_THAT(printed, ::testing::StartsWith("32 34 3\n0000000000000000\n" + Printed(c.bytes) + "\n"));
            // Four line ends are the line of numbers plus three rows, so nothing may follow the
            // last row.
            EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 4);
        }
}

TEST_F(CHeaderCompiled, ATableWithGapsNamesTheNumberOfEachRow)
{
    // 0x43 is all dark but present in the table, so it gets a row; 0x42 is absent and gets none.
    // The first line holds 0x41 = 65 and 0xC4 = 196.
    const GlyphTable table = {{0x41, kKnownGlyph}, {0x43, {}}, {0xC4, {1, 2, 3, 4, 5, 6, 7, 8}}};
    EXPECT_EQ(compileAndRun(WriteCHeader(table, {.progmem = true}), true), "65 196 3\n"
                                                                           "41:8041000000000003\n"
                                                                           "43:0000000000000000\n"
                                                                           "C4:0102030405060708\n");
}

} // namespace
} // namespace lum::test
