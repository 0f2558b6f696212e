// Characters as clipboard text: what a copy puts there, and what a paste takes.
#include "convert/character_clipboard.hpp"

#include "convert/convert_error.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace lum::test {
namespace {

using ::testing::HasSubstr;

// Reads the same forwards and backwards, and so do the bits of each byte. A check of column or bit
// order needs uneven bytes, such as those of the glyph in the next test.
const CharacterCode kDiamond{0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18};

TEST(CharacterClipboard, ACopyShowsTheBytesAndThePictureAndReadsBack)
{
    // Bit 7 is the top row: only the three 0x90 columns have it, hence "..###...". Bit 4 is set in
    // 0x7E and 0x90 alike and makes the bar ".#####.." in the fourth row.
    const CharacterCode a{0x00, 0x7E, 0x90, 0x90, 0x90, 0x7E, 0x00, 0x00};
    const std::string text = CharacterClipboardText(65, a);
    EXPECT_EQ(text, "# 00 7E 90 90 90 7E 00 00\n"
                    "\n"
                    "= 41 65 A\n"
                    "..###...\n"
                    ".#...#..\n"
                    ".#...#..\n"
                    ".#####..\n"
                    ".#...#..\n"
                    ".#...#..\n"
                    ".#...#..\n"
                    "........\n"
                    "\n");
    EXPECT_EQ(ReadClipboardCharacters(text), (GlyphTable{{65, a}}));
    // Rows 3 and 4 of the diamond begin with '#', the sign that also opens the line of bytes, so
    // reading it back covers both uses. The reader for a single character returns the glyph
    // without its number.
    EXPECT_EQ(ReadClipboardCharacter(CharacterClipboardText(0, kDiamond)), kDiamond);
}

TEST(CharacterClipboard, EightHexBytesAreReadInTheFormsPeopleWriteThem)
{
    // Blanks, tabs, commas and line ends all separate, also when mixed or trailing, and each byte
    // may have its own 0x or 0X or none.
    for (const char* text :
         {"18 24 42 81 81 42 24 18", "18,24,42,81,81,42,24,18\n", "0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18,",
          "  18\t24\r\n42 81\n81 42 24 18  ", "0X18 0x24 42 81 0x81 42 0x24 18"})
        EXPECT_EQ(ReadClipboardCharacter(text), kDiamond) << text;
    // A single digit is a whole byte, so "a" reads as 0x0A; digits are not paired across a
    // separator.
    EXPECT_EQ(ReadClipboardCharacter("0 1 a 0xf ff FF 0x0 3e"),
              (CharacterCode{0x00, 0x01, 0x0A, 0x0F, 0xFF, 0xFF, 0x00, 0x3E}));
    // Bare bytes carry no character number, so the result is filed under 0.
    EXPECT_EQ(ReadClipboardCharacters("18 24 42 81 81 42 24 18"), (GlyphTable{{0, kDiamond}}));
}

TEST(CharacterClipboard, AnythingElseIsRefusedSayingWhatItHolds)
{
    const struct {
        const char* text;
        const char* says;
    } refused[] = {
        {"", "enthält keinen Text"},
        {" \n, ", "enthält keinen Text"},
        {"18 24 42", "enthält 3 statt 8 Hex-Bytes"},
        {"18 24 42 81 81 42 24 18 00", "enthält 9 statt 8 Hex-Bytes"},
        {"18 24 42 81 81 42 24 1G", "„1G“, das ist kein Hex-Byte"},
        {"18 24 42 81 81 42 24 100", "„100“, das ist kein Hex-Byte"},
        {"18 24 42 81 81 42 24 0x", "„0x“, das ist kein Hex-Byte"},
        {"18;24;42;81;81;42;24;18", "„18;24;42;81;81;42;24…“, das ist kein Hex-Byte"},
        {"..###...\n.#...#..", "„..###...“, das ist kein Hex-Byte"},
        {"= 41\n..###...\n", "Zwischenablage:2: Das Zeichen 65 (hex 41, Zeile 1) endet nach 1 von 8 Bildzeilen"},
    };
    for (const auto& c : refused) {
        try {
            ReadClipboardCharacters(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConvertError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.says)) << c.text;
        }
    }
    try {
        ReadClipboardCharacters("Hallo");
        FAIL() << "accepted";
    } catch (const ConvertError& error) {
        // A word that is no byte at all also gets the two accepted forms spelled out.
        EXPECT_THAT(error.what(), HasSubstr("acht Hex-Bytes wie „18 24 42 81 81 42 24 18“ oder Zeichen als Textbild"));
    }
}

TEST(CharacterClipboard, OnePlaceTakesOneCharacter)
{
    // Two copied texts joined together are again a valid text, since each brings its own "=" line
    // with its number.
    const std::string two = CharacterClipboardText(1, kDiamond) + CharacterClipboardText(2, kDiamond);
    EXPECT_EQ(ReadClipboardCharacters(two).size(), 2u);
    try {
        ReadClipboardCharacter(two);
        FAIL() << "accepted";
    } catch (const ConvertError& error) {
        EXPECT_THAT(error.what(), HasSubstr("enthält 2 Zeichen; eingefügt werden kann hier nur eines"));
    }
}

TEST(CharacterClipboard, PastedCharactersKeepTheirGapsFromTheFirstPlace)
{
    // The smallest number moves to the given place and the others keep their distance: 65, 66, 70
    // become 200, 201, 205. The all dark 66 is placed like any other.
    const GlyphTable copied{{65, kDiamond}, {66, CharacterCode{}}, {70, kDiamond}};
    const TableImport placed = PlaceCharacters(copied, 'M', 200);
    EXPECT_EQ(placed.letter, 'M');
    EXPECT_EQ(placed.characters, (GlyphTable{{200, kDiamond}, {201, CharacterCode{}}, {205, kDiamond}}));
    // The span is 5, so 250 is the last place that fits, ending at 255; 251 would need 256 and is
    // refused.
    EXPECT_EQ(PlaceCharacters(copied, 'K', 250).characters.rbegin()->first, 255);
    EXPECT_EQ(PlaceCharacters(copied, 'K', 0).characters.begin()->first, 0);
    try {
        PlaceCharacters(copied, 'K', 251);
        FAIL() << "placed past 255";
    } catch (const ConvertError& error) {
        EXPECT_THAT(error.what(), HasSubstr("ab Zeichen 251 bis 256"));
    }
}

} // namespace
} // namespace lum::test
