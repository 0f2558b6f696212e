/*
 * Checks the 8 by 8 dot grid behind the mask without opening a window. Pictures drawn as eight
 * strings, top row first, become grids through MaskOf, an operation runs, and PictureText turns
 * the result back into text for comparison. The hex texts of the columns are a state of their own:
 * a cleared grid keeps its old texts until newCode() writes them again. Dots count upwards from
 * the bottom of column 0, eight to a column, and the bottom dot is a column's lowest bit.
 */
#include "mask/mask_grid.hpp"

#include "common/hex_text.hpp"
#include "display/display_grid.hpp"
#include "support/dot_picture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace lum {
namespace {

using test::DotPicture;
using test::PictureText;
using Texts = std::array<std::string, 8>;

// The new grid still has the start captions S0 to S7 as its texts, so a test that compares codes
// must call newCode() first.
MaskGrid MaskOf(const DotPicture& picture) { return test::GridOf<MaskGrid>(picture); }

const DotPicture kEmpty = {
    "........", "........", "........", "........", "........", "........", "........", "........",
};
const DotPicture kFull = {
    "########", "########", "########", "########", "########", "########", "########", "########",
};
// No symmetry, so a smeared or mirrored movement shows.
// clang-format off
const DotPicture kFlag = {
    "#.......",
    "###.....",
    "#.##....",
    "#...#...",
    "#.......",
    "#......#",
    "#.....##",
    "##.#.###",
};
// clang-format on

TEST(MaskGrid, StartsEmptyWithTheDesignCaptions)
{
    const MaskGrid mask;
    EXPECT_EQ(PictureText(mask), PictureText(kEmpty));
    EXPECT_EQ(mask.codeTexts(), (Texts{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"}));
}

// The top dot of a column is bit 7. In the sixth case column 5 has dots in rows 1, 3, 5, 7 and 8
// from the top, which is 80 + 20 + 08 + 02 + 01 = AB in hex.
TEST(MaskGrid, NewCodeWritesTheColumnBytes)
{
    // The four corners come first: swapped rows would turn "01" into "80", and swapped columns
    // would move the code to the other end of the list.
    const struct {
        DotPicture picture;
        Texts texts;
    } cases[] = {
        {{"........", "........", "........", "........", "........", "........", "........", "#......."},
         {"01", "00", "00", "00", "00", "00", "00", "00"}},
        {{"#.......", "........", "........", "........", "........", "........", "........", "........"},
         {"80", "00", "00", "00", "00", "00", "00", "00"}},
        {{".......#", "........", "........", "........", "........", "........", "........", "........"},
         {"00", "00", "00", "00", "00", "00", "00", "80"}},
        {{"........", "........", "........", "........", "........", "........", "........", ".......#"},
         {"00", "00", "00", "00", "00", "00", "00", "01"}},
        {{"........", "........", "........", "........", "..#.....", "........", "........", "..#....."},
         {"00", "00", "09", "00", "00", "00", "00", "00"}},
        {{".....#..", "........", ".....#..", "........", ".....#..", "........", ".....#..", ".....#.."},
         {"00", "00", "00", "00", "00", "AB", "00", "00"}},
        {kFlag, {"FF", "41", "60", "21", "10", "01", "03", "07"}},
    };
    for (const auto& c : cases) {
        MaskGrid mask = MaskOf(c.picture);
        mask.newCode();
        EXPECT_EQ(mask.codeTexts(), c.texts) << PictureText(c.picture);
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(HexByteText(mask.code()[static_cast<std::size_t>(column)]),
                      c.texts[static_cast<std::size_t>(column)]);
    }
}

TEST(MaskGrid, ToggleSwitchesOneDotBackAndForth)
{
    MaskGrid mask;
    mask.toggle(DotIndex{0});
    mask.newCode();
    EXPECT_EQ(mask.codeTexts(), (Texts{"01", "00", "00", "00", "00", "00", "00", "00"}));
    // The second toggle has to lead to "00", not back to the start captions.
    mask.toggle(DotIndex{0});
    mask.newCode();
    EXPECT_EQ(mask.codeTexts(), (Texts{"00", "00", "00", "00", "00", "00", "00", "00"}));
}

TEST(MaskGrid, CodeTextsAreAShownValue)
{
    MaskGrid mask = MaskOf(kFlag);
    mask.clear(); // the operations leave the texts to Neuercode
    // The flag's first column would read "FF" and the cleared one "00"; "S0" shows that neither
    // building the grid nor clearing it wrote a code.
    EXPECT_EQ(mask.codeTexts()[0], "S0");

    mask = MaskOf(kFlag);
    mask.newCode();
    mask.resetCodeTexts(); // a table change: texts "00", dots stay
    EXPECT_EQ(mask.codeTexts(), (Texts{"00", "00", "00", "00", "00", "00", "00", "00"}));
    EXPECT_EQ(PictureText(mask), PictureText(kFlag));
    // Dot 63 is the top of column 7. Lighting it adds 80 to that column's 07, giving 87, and
    // newCode() brings back the other seven codes from the dots the reset left in place.
    mask.toggle(DotIndex{63});
    mask.newCode();
    EXPECT_EQ(mask.codeTexts(), (Texts{"FF", "41", "60", "21", "10", "01", "03", "87"}));
}

using Operation = std::function<void(MaskGrid&)>;
// One function type for all operations lets the tables below hold them as values and run them in
// sequence. The case names use L, R, O and U for left, right, up and down.
const Operation kFill = [](MaskGrid& m) { m.fill(); };
const Operation kClear = [](MaskGrid& m) { m.clear(); };
const Operation kInvert = [](MaskGrid& m) { m.invert(); };
const Operation kLeft = [](MaskGrid& m) { m.moveLeft(); };
const Operation kRight = [](MaskGrid& m) { m.moveRight(); };
const Operation kUp = [](MaskGrid& m) { m.moveUp(); };
const Operation kDown = [](MaskGrid& m) { m.moveDown(); };

// The moves wrap round: a dot pushed over one edge comes back at the opposite one. Dot 0 going
// left lands at the bottom of column 7, and going down it lands at the top of column 0.
TEST(MaskGrid, WholeGridOperations)
{
    const DotPicture dot0 = {
        "........", "........", "........", "........", "........", "........", "........", "#.......",
    };
    // Left and up turn this diagonal into the same picture, so it cannot tell those two moves
    // apart; the flag cases do.
    const DotPicture diagonal = {
        ".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......",
    };
    // clang-format off
    const struct { const char* name; DotPicture before; Operation operation; DotPicture after; } cases[] = {
        {"fill", kFlag, kFill, kFull},
        {"clear", kFlag, kClear, kEmpty},
        {"invert full", kFull, kInvert, kEmpty},
        {"invert", kFlag, kInvert,
         {".#######",
          "...#####",
          ".#..####",
          ".###.###",
          ".#######",
          ".######.",
          ".#####..",
          "..#.#..."}},
        {"L dot 0", dot0, kLeft,
         {"........", "........", "........", "........", "........", "........", "........", ".......#"}},
        {"R dot 0", dot0, kRight,
         {"........", "........", "........", "........", "........", "........", "........", ".#......"}},
        {"O dot 0", dot0, kUp,
         {"........", "........", "........", "........", "........", "........", "#.......", "........"}},
        {"U dot 0", dot0, kDown,
         {"#.......", "........", "........", "........", "........", "........", "........", "........"}},
        {"O dot 7", {"#.......", "........", "........", "........", "........", "........", "........", "........"},
         kUp, dot0},
        {"L diagonal", diagonal, kLeft,
         {"......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......", ".......#"}},
        {"O diagonal", diagonal, kUp,
         {"......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......", ".......#"}},
        {"L flag", kFlag, kLeft,
         {".......#",
          "##.....#",
          ".##....#",
          "...#...#",
          ".......#",
          "......##",
          ".....###",
          "#.#.####"}},
        {"R flag", kFlag, kRight,
         {".#......",
          ".###....",
          ".#.##...",
          ".#...#..",
          ".#......",
          "##......",
          "##.....#",
          "###.#.##"}},
        {"O flag", kFlag, kUp,
         {"###.....",
          "#.##....",
          "#...#...",
          "#.......",
          "#......#",
          "#.....##",
          "##.#.###",
          "#......."}},
        {"U flag", kFlag, kDown,
         {"##.#.###",
          "#.......",
          "###.....",
          "#.##....",
          "#...#...",
          "#.......",
          "#......#",
          "#.....##"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        MaskGrid mask = MaskOf(c.before);
        c.operation(mask);
        EXPECT_EQ(PictureText(mask), PictureText(c.after)) << c.name;
    }
}

// Eight steps are the width and the height of the grid, so a wrapping move ends where it began. A
// move that dropped dots at the edge would leave nothing of the flag after eight steps.
TEST(MaskGrid, MovesAndInversionsThatUndoEachOther)
{
    const struct {
        const char* name;
        std::vector<Operation> operations;
    } cases[] = {
        {"8 x L", std::vector<Operation>(8, kLeft)},
        {"8 x R", std::vector<Operation>(8, kRight)},
        {"8 x O", std::vector<Operation>(8, kUp)},
        {"8 x U", std::vector<Operation>(8, kDown)},
        {"L R", {kLeft, kRight}},
        {"O U", {kUp, kDown}},
        {"invert twice", {kInvert, kInvert}},
    };
    for (const auto& c : cases) {
        MaskGrid mask = MaskOf(kFlag);
        for (const auto& operation : c.operations)
            operation(mask);
        EXPECT_EQ(PictureText(mask), PictureText(kFlag)) << c.name;
    }
    // A full grid shows a dot lost at the edge, an empty one shows a dot added there.
    for (const DotPicture& uniform : {kEmpty, kFull}) {
        for (const Operation& move : {kLeft, kRight, kUp, kDown}) {
            MaskGrid mask = MaskOf(uniform);
            move(mask);
            EXPECT_EQ(PictureText(mask), PictureText(uniform));
        }
    }
}

TEST(MaskGrid, TakeOverCopiesTheDisplayedPicture)
{
    MaskGrid mask;
    // Starting from a full mask proves that taking over also turns dots off; on an empty mask,
    // merely adding the lit dots would pass too.
    mask.fill();
    mask.takeOver(test::GridOf<DisplayGrid>(kFlag));
    EXPECT_EQ(PictureText(mask), PictureText(kFlag));

    // Handing the codes over and taking the picture back changes nothing.
    mask.newCode();
    // The way back goes through the texts: the flag becomes FF, 41, 60 and so on, and a display
    // grid built from these must hold the same dots.
    MaskGrid back;
    back.takeOver(DisplayGridFromColumnTexts(mask.codeTexts()));
    EXPECT_EQ(PictureText(back), PictureText(kFlag));
}

// 64 and -1 are the nearest wrong dot numbers, 8 and -1 the nearest wrong columns. Indices must
// throw here and not wrap round as the moves do.
TEST(MaskGrid, IndicesOutsideTheGridThrow)
{
    MaskGrid mask;
    EXPECT_THROW(mask.toggle(DotIndex{64}), std::out_of_range);
    EXPECT_THROW(mask.setLit(DotIndex{-1}, true), std::out_of_range);
    EXPECT_THROW((void)mask.columnByte(8), std::out_of_range);
    EXPECT_THROW((void)mask.columnByte(-1), std::out_of_range);
}

} // namespace
} // namespace lum
