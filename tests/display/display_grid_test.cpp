/*
 * Checks how eight hexadecimal column texts become a grid of 64 dots, and how a character number
 * given as text becomes a hexadecimal caption. One test goes through many texts in a single
 * column, dot by dot. Two others compare whole pictures, which fixes the orientation: the first
 * text is the leftmost column and bit 0 is the bottom dot.
 */
#include "display/display_grid.hpp"

#include "support/dot_picture.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace lum {
namespace {

using test::DotPicture;
using test::PictureText;

// The neighbours stay at "00" so that a dot lit outside column 3 can only come from a value that
// has spilled over.
std::array<std::string, 8> columnTexts(std::string_view column3)
{
    std::array<std::string, 8> texts;
    texts.fill("00");
    texts[3] = std::string(column3);
    return texts;
}

// Blanks are skipped, so " 1 F" reads as 1F, and reading ends at the first character that is no
// hex digit, so "1G" gives 1 and "G1" gives 0. Too large a value lights the whole column, while
// "FFFF" and "8000" count as negative 16-bit numbers and light nothing.
TEST(DisplayGridFromColumnTexts, LightsOneColumnByItsValue)
{
    // The text goes into column 3, the other columns hold "00"; `lit` is the dots of
    // column 3 that light, bit r for row r.
    // clang-format off
    const struct { const char* text; std::uint8_t lit; } cases[] = {
        {"", 0x00},         {"00", 0x00},       {"G1", 0x00},       {"1G", 0x01},
        {"81", 0x81},       {"09", 0x09},       {"AB", 0xAB},       {"ff", 0xFF},
        {"FF", 0xFF},       {" 1 F", 0x1F},     {"100", 0xFF},      {"1FF", 0xFF},
        {"7FFF", 0xFF},     {"FFFF", 0x00},     {"8000", 0x00},     {"FFFFFFFF", 0x00},
        {"80000000", 0x00}, {"7FFFFFFF", 0xFF}, {"123456789ABCDEF", 0xFF},
    };
    // clang-format on
    for (const auto& c : cases) {
        const DisplayGrid grid = DisplayGridFromColumnTexts(columnTexts(c.text));
        for (int n = 0; n < DotIndex::kCount; ++n) {
            const DotIndex dot{n};
            // For "09" the mask is 0x09, so rows 0 and 3 of column 3 are expected lit.
            const bool expected = dot.column() == 3 && ((c.lit >> dot.row()) & 1) != 0;
            EXPECT_EQ(grid.isLit(dot), expected) << '"' << c.text << "\" dot " << n;
        }
    }
}

TEST(DisplayGridFromColumnTexts, SquareFrame)
{
    // clang-format off
    const DotPicture frame = {
        "########",
        "#......#",
        "#......#",
        "#......#",
        "#......#",
        "#......#",
        "#......#",
        "########",
    };
    // clang-format on
    const DisplayGrid grid = DisplayGridFromColumnTexts({"FF", "81", "81", "81", "81", "81", "81", "FF"});
    EXPECT_EQ(PictureText(grid), PictureText(frame));
}

TEST(DisplayGridFromColumnTexts, ColumnsInOrderFromTheLeft)
{
    // clang-format off
    const DotPicture diagonal = {
        ".......#",
        "......#.",
        ".....#..",
        "....#...",
        "...#....",
        "..#.....",
        ".#......",
        "#.......",
    };
    // clang-format on
    const DisplayGrid grid = DisplayGridFromColumnTexts({"01", "02", "04", "08", "10", "20", "40", "80"});
    EXPECT_EQ(PictureText(grid), PictureText(diagonal));
}

// Halves round to the even neighbour: "2.5" gives 02, "3.5" gives 04 and "254.5" gives FE. -32768
// still fits four digits, -40000 takes eight.
TEST(CharacterNumberHexCaption, TwoDigitsAtLeast)
{
    // clang-format off
    const struct { const char* number; const char* caption; } cases[] = {
        {"65", "41"},        {"5", "05"},          {"", "00"},           {"0", "00"},
        {"255", "FF"},       {"4096", "1000"},     {"abc", "00"},        {" 6 5", "41"},
        {"2.5", "02"},       {"3.5", "04"},        {"254.5", "FE"},      {"15.4", "0F"},
        // Negative and huge numbers: two's complement, nearest 32-bit value beyond.
        {"-1", "FFFF"},      {"-32768", "8000"},   {"-40000", "FFFF63C0"},
        {"1e20", "7FFFFFFF"}, {"-1e20", "80000000"}, {"1e999", "7FFFFFFF"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(CharacterNumberHexCaption(c.number), c.caption) << '"' << c.number << '"';
}

} // namespace
} // namespace lum
