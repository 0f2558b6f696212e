#include "convert/bdf_font.hpp"

#include "common/cp1252.hpp"
#include "convert/convert_error.hpp"
#include "convert/freetype_font.hpp"
#include "convert/psf_font.hpp"
#include "font_bytes.hpp"
#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace lum {
namespace {

using test::Bytes;
using test::BytesOf;
using ::testing::HasSubstr;

// A glyph that tells its number and its orientation apart: the number in the top row
// and as the columns' bottom dots, an edge at the left and the corner at bottom right.
CharacterCode PatternOf(int number)
{
    CharacterCode code{};
    for (int column = 0; column < 8; ++column)
        code[static_cast<std::size_t>(column)] =
            static_cast<std::uint8_t>(((number >> (7 - column)) & 1 ? 0x80 : 0) | ((number >> column) & 1));
    code[0] |= 0x7E;
    code[7] |= 0x02;
    return code;
}

GlyphTable AllPatterns()
{
    GlyphTable table;
    for (int number = 0; number < 256; ++number)
        table[static_cast<std::uint8_t>(number)] = PatternOf(number);
    return table;
}

// Read back by FreeType, as any font: every character lands where it left, the euro
// sign of code 128 included, with no other character gained.
TEST(BdfFont, FreeTypeReadsBackTheSameGlyphs)
{
    const GlyphTable some{{0, PatternOf(0)}, {65, PatternOf(65)}, {128, PatternOf(128)}, {255, PatternOf(255)}};
    for (const GlyphTable& table : {some, AllPatterns()}) {
        FontReadOptions options;
        const FreeTypeFontResult read = ReadFreeTypeFont(BytesOf(WriteBdfFont(table, {})), options, "x.bdf");
        EXPECT_FALSE(read.byFontCodes);
        GlyphTable got;
        for (const auto& [number, code] : read.glyphs)
            if (table.contains(number))
                got[number] = code;
        EXPECT_EQ(got, table);
        EXPECT_EQ(read.codesWithoutGlyph.size(), 256 - table.size());
    }
}

// What tools key on: the XLFD name, the cell metrics, the default character, and each
// glyph's Unicode encoding and name, its rows with column 0 as the high bit.
TEST(BdfFont, NamesAndEncodesEachGlyphByItsUnicodeCharacter)
{
    const std::string withQuestionMark = WriteBdfFont({{'?', PatternOf(0)}, {0x80, PatternOf(1)}}, {"LUM Tabelle K"});
    EXPECT_THAT(withQuestionMark, HasSubstr("STARTFONT 2.1\nFONT -LUM-LUM Tabelle K-Medium-R-Normal--8-80-75-75-C-80-"
                                            "ISO10646-1\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 -1\n"));
    for (const char* line : {"FONT_ASCENT 7\n", "FONT_DESCENT 1\n", "DEFAULT_CHAR 63\n", "AVERAGE_WIDTH 80\n",
                             "CHARSET_REGISTRY \"ISO10646\"\n", "CHARS 2\n", "STARTCHAR uni20AC\nENCODING 8364\n"})
        EXPECT_THAT(withQuestionMark, HasSubstr(line));
    // The glyph of number 1: its top row lights column 7 only (01), the rows below the
    // left edge (80), the row above the bottom also the corner (81), the bottom row the
    // number's bit 0 in column 0 (80).
    EXPECT_THAT(withQuestionMark, HasSubstr("BBX 8 8 0 -1\nBITMAP\n01\n80\n80\n80\n80\n80\n81\n80\nENDCHAR\n"));
    EXPECT_THAT(withQuestionMark, ::testing::EndsWith("ENDCHAR\nENDFONT\n"));

    EXPECT_THAT(WriteBdfFont({{'A', PatternOf(0)}, {'B', PatternOf(0)}}, {}), HasSubstr("DEFAULT_CHAR 65\n"));
    EXPECT_THROW(WriteBdfFont({}, {}), ConvertError);
}

// Debian's bdf2psf makes of it the console font LUM writes itself: each character it
// takes has the glyph of LUM's PSF export for the same Unicode character; it leaves out
// only the control characters, which no console font holds.
TEST(BdfFont, Bdf2psfMakesTheConsoleFontLumWrites)
{
    if (!test::IsOnPath("bdf2psf"))
        GTEST_SKIP() << "bdf2psf (package bdf2psf) is not installed";
    const test::ScratchDir dir;
    const GlyphTable table = AllPatterns();
    const std::string bdf = WriteBdfFont(table, {});
    std::ofstream(dir / "lum.bdf", std::ios::binary) << bdf;
    std::ofstream(dir / "none.equivalents");
    std::ofstream symbols(dir / "cp1252.set");
    for (int number = 0; number < 256; ++number) {
        char line[16];
        std::snprintf(line, sizeof line, "U+%04X\n",
                      static_cast<unsigned>(Cp1252ToCodePoint(static_cast<unsigned char>(number))));
        symbols << line;
    }
    symbols.close();
    const auto converted =
        test::RunCommand({"bdf2psf", "--fb", (dir / "lum.bdf").string(), (dir / "none.equivalents").string(),
                          (dir / "cp1252.set").string(), "256", (dir / "console.psf").string()});
    ASSERT_EQ(converted.exitCode, 0) << converted.output;

    PsfReadOptions byUnicode;
    byUnicode.mapping = PsfMapping::UnicodeTable;
    const FontReadResult theirs = ReadPsfFont(test::FileBytes(dir / "console.psf"), byUnicode, "console.psf");
    const FontReadResult ours = ReadPsfFont(WritePsf2(table, {}), byUnicode, "lum.psf");
    EXPECT_TRUE(ours.codesWithoutGlyph.empty());
    EXPECT_EQ(ours.glyphs, table);

    std::vector<std::uint8_t> controls;
    for (int number = 0; number < 256; ++number) {
        const char32_t codePoint = Cp1252ToCodePoint(static_cast<unsigned char>(number));
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0))
            controls.push_back(static_cast<std::uint8_t>(number));
    }
    EXPECT_EQ(theirs.codesWithoutGlyph, controls);
    for (const auto& [number, code] : theirs.glyphs)
        EXPECT_EQ(code, table.at(number)) << "character " << int(number);
    EXPECT_EQ(theirs.glyphs.size() + controls.size(), 256U);
}

} // namespace
} // namespace lum
