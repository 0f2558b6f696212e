/*
 * Checks the text form of characters in both directions: blocks of a "= hex" header and eight
 * lines of eight dots are read into eight column bytes per character, and tables are written out
 * as such blocks. The reader's tests pass text as bytes with a file name, then compare the whole
 * table or the start and a part of the refusal. The writer's test fixes the layout to the letter.
 * The last test joins the two by reading back what was written, so the comments and labels the
 * writer adds must be ones the reader skips.
 */
#include "convert/text_art.hpp"

#include "convert/convert_error.hpp"

#include "convert_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(TextArtReader, APictureGivesItsColumnBytes)
{
    // The text mixes what the reader has to put up with: headers with and without a label, a
    // comment between blocks, LF and CRLF line ends, and a blank after the last picture line.
    const std::string source = "# Table A\n"
                               "\n"
                               "= 41 A\n"
                               "..###...\n"
                               ".#...#..\n"
                               ".#...#..\n"
                               ".#####..\n"
                               ".#...#..\n"
                               ".#...#..\n"
                               ".#...#..\n"
                               "........\n"
                               "# a picture line may start with a lit dot\r\n"
                               "= FF\r\n"
                               "#......#\r\n"
                               "........\r\n"
                               "........\r\n"
                               "........\r\n"
                               "........\r\n"
                               "........\r\n"
                               "........\r\n"
                               "#......# \r\n";
    const GlyphTable table = ReadTextArt(Bytes(source), "A.txt");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(0x41), (CharacterCode{0x00, 0x7E, 0x90, 0x90, 0x90, 0x7E, 0x00, 0x00}));
    EXPECT_EQ(table.at(0xFF), (CharacterCode{0x81, 0, 0, 0, 0, 0, 0, 0x81}));
    EXPECT_TRUE(ReadTextArt(Bytes("# nothing but comments\n\n"), "E.txt").empty());
    // A byte order mark, as editors on Windows write it, is no part of the first line.
    EXPECT_EQ(ReadTextArt(Bytes("\xEF\xBB\xBF" + source), "A.txt"), table);
}

TEST(TextArtReader, AMistakeIsReportedWithFileAndLine)
{
    // Eight complete dark lines, so that in the cases using it only the header can be the reason
    // for a refusal.
    const std::string picture = "........\n........\n........\n........\n"
                                "........\n........\n........\n........\n";
    struct Case {
        std::string text;
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"........\n", "B.txt:1:", "Kopfzeile"},
        {"= 4\n" + picture, "B.txt:1:", "zwei Hex-Ziffern"},
        {"= 4a\n" + picture, "B.txt:1:", "Großschrift"},
        {"= 041\n" + picture, "B.txt:1:", "zwei Hex-Ziffern"},
        {"=41\n" + picture, "B.txt:1:", "zwei Hex-Ziffern"},
        {"= 41\n.......\n", "B.txt:2:", "des Zeichens 65 (hex 41) hat 7 statt 8"},
        {"= 41\n.........\n", "B.txt:2:", "9 statt 8"},
        {"= 41\n........\n...o....\n", "B.txt:3:", "„o“"},
        {"= 41\n........\n\n", "B.txt:3:", "0 statt 8"},
        // A NUL must not end the message: the rest of it follows the byte's name.
        {"= 41\n........\n" + std::string("...\0....", 8) + "\n",
         "B.txt:3:", "„...<NUL>....“ des Zeichens 65 (hex 41) enthält das Steuerzeichen NUL; erlaubt sind nur"},
        {std::string("=\0 41\n", 6) + picture, "B.txt:1:", "„=<NUL> 41“ braucht nach „= “ den Zeichencode"},
        {"= 41\n\xC3\xA4.......\n", "B.txt:2:", "9 statt 8"},
        {"= 41\n\xC3.......\n", "B.txt:2:", "enthält das Byte C3; erlaubt"},
        {"# a\n= 41\n........\n........\n", "B.txt:4:", "nach 2 von 8"},
        {"= 41\n" + picture + "= 42\n" + picture + "= 41 again\n" + picture,
         "B.txt:19:", "Das Zeichen 65 (hex 41) kommt doppelt vor (zuerst in Zeile 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadTextArt(Bytes(c.text), "B.txt");
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError& error) {
            EXPECT_THAT(error.what(), StartsWith(c.line));
            EXPECT_THAT(error.what(), HasSubstr(c.says));
        }
    }
}

TEST(TextArtReader, AMessageQuotesOnlyTheStartOfALongLine)
{
    const std::string endless = "Ä" + std::string(100000, '.');
    // The long line comes once where a header is due and once as a picture line, because each
    // place has its own message and both must shorten the quote.
    for (const std::string& text : {endless, "= 41\n" + endless}) {
        try {
            ReadTextArt(Bytes(text), "lang.txt");
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError& error) {
            const std::string message = error.what();
            // The limit is in bytes and covers the whole message, file name and explanation
            // included; the "…" before the closing quote marks the cut.
            EXPECT_LT(message.size(), 300u);
            EXPECT_THAT(message, HasSubstr("„Ä......"));
            EXPECT_THAT(message, HasSubstr("…“"));
        }
    }
}

TEST(TextArtWriter, WritesOneLabelledBlockPerCharacterInCharacterOrder)
{
    // Filled out of order on purpose: the blocks must still come as 00, 20, 81, C4. Character 20
    // is dark throughout and gets its block all the same.
    GlyphTable table;
    table[0xC4] = {0x00, 0x3E, 0xC8, 0x48, 0xC8, 0x3E, 0x00, 0x00};
    table[0x00] = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
    table[0x20] = {};
    table[0x81] = {0xFF, 0, 0, 0, 0, 0, 0, 0};
    // An empty line in the comment becomes a lone "#", and its final line break adds no further
    // line. The header gives the code in hex, then in decimal, then a label: C4 is 196.
    const std::string expected = "# Tabelle K\n"
                                 "#\n"
                                 "# LUM-COD\n"
                                 "\n"
                                 "= 00 0 NUL\n"
                                 "#.......\n"
                                 "........\n"
                                 "........\n"
                                 "........\n"
                                 "........\n"
                                 "........\n"
                                 "........\n"
                                 ".......#\n"
                                 "\n"
                                 "= 20 32 SP\n"
                                 "........\n........\n........\n........\n"
                                 "........\n........\n........\n........\n"
                                 "\n"
                                 "= 81 129 HOP\n"
                                 "#.......\n#.......\n#.......\n#.......\n"
                                 "#.......\n#.......\n#.......\n#.......\n"
                                 "\n"
                                 "= C4 196 Ä\n"
                                 "..#.#...\n"
                                 "..###...\n"
                                 ".#...#..\n"
                                 ".#...#..\n"
                                 ".#####..\n"
                                 ".#...#..\n"
                                 ".#...#..\n"
                                 "........\n"
                                 "\n";
    EXPECT_EQ(WriteTextArt(table, {.comment = "Tabelle K\n\nLUM-COD\n"}), expected);
    EXPECT_EQ(WriteTextArt({}), "");
}

TEST(TextArtWriter, WhatItWritesReadsBackAsTheSameTable)
{
    GlyphTables tables = DeliveredTables();
    ASSERT_EQ(tables.size(), 4u);
    tables['X'] = EveryBytePattern();
    tables['Y'] = {{0x7F, {1, 2, 3, 4, 5, 6, 7, 8}}};
    // Comparing whole tables also catches a character that is lost or added on the way, not just a
    // changed byte.
    for (const auto& [letter, table] : tables) {
        SCOPED_TRACE(std::string(1, letter));
        const std::string text = WriteTextArt(table, {.comment = "Tabelle " + std::string(1, letter)});
        EXPECT_EQ(ReadTextArt(Bytes(text), "export.txt"), table);
    }
}

} // namespace
} // namespace lum::test
