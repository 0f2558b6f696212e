/*
 * Drives the mask through the main window's own controls and reads the result back from what they
 * show. Clicks on squares and buttons go in through QTest; the dots come out as the fill of the
 * circles, the codes as the captions under the mask. Each test opens its window with start(), and
 * after that dots and captions persist, so a case in a table relies on the one before it having
 * left the mask empty.
 */
#include "mask_window_support.hpp"

#include "platform/command_button.hpp"
#include "platform/scroll_bar.hpp"

#include <vector>

namespace lum::test {
namespace {

using Mask = MaskWindowTest;
using Codes = std::array<std::string, 8>;

// The captions before the first mask operation; an empty mask shows the zeros of kNoCodes once an
// operation has written them.
const Codes kStartCodes = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};
const Codes kNoCodes = {"00", "00", "00", "00", "00", "00", "00", "00"};

const DotPicture kEmpty = {
    "........", "........", "........", "........", "........", "........", "........", "........",
};
const DotPicture kFull = {
    "########", "########", "########", "########", "########", "########", "########", "########",
};
const DotPicture kBottomLeft = {
    "........", "........", "........", "........", "........", "........", "........", "#.......",
};
// Column 0 has its bottom dot lit and column 7 its top one, so all eight codes differ, from 01,
// 02, 04 up to 80, and a column out of place shows.
const DotPicture kDiagonal = {
    ".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......",
};

// Dots are numbered upwards from the bottom left, eight to a column, so a dot is column * 8 + bit.
// Squares 40, 41, 43, 45 and 47 are bits 0, 1, 3, 5 and 7 of column 5: 01 + 02 + 08 + 20 + 80 = AB
// in hex.
TEST_F(Mask, AClickOnASquareTogglesItsDotAndWritesAllEightCodes)
{
    start();
    EXPECT_EQ(maskCodes(), kStartCodes);
    EXPECT_EQ(maskPicture(), PictureText(kEmpty));

    const struct {
        std::vector<int> squares;
        Codes codes;
    } cases[] = {
        {{0}, {"01", "00", "00", "00", "00", "00", "00", "00"}},
        {{7}, {"80", "00", "00", "00", "00", "00", "00", "00"}},
        {{63}, {"00", "00", "00", "00", "00", "00", "00", "80"}},
        {{56}, {"00", "00", "00", "00", "00", "00", "00", "01"}},
        {{16, 19}, {"00", "00", "09", "00", "00", "00", "00", "00"}},
        {{40, 41, 43, 45, 47}, {"00", "00", "00", "00", "00", "AB", "00", "00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.squares.front());
        for (int dot : c.squares)
            clickSquare(dot);
        EXPECT_EQ(maskCodes(), c.codes);
        for (int dot : c.squares)
            EXPECT_EQ(circle(dot).fillStyle(), FillStyle::Solid);

        // A second click turns each dot off again.
        for (int dot : c.squares)
            clickSquare(dot);
        EXPECT_EQ(maskCodes(), kNoCodes);
        EXPECT_EQ(maskPicture(), PictureText(kEmpty));
    }
}

// The squares overlap their neighbours by a pixel; the circles above them take no clicks.
TEST_F(Mask, AClickGoesToTheSquareOnTopWhereverItLandsInIt)
{
    start();
    const QRect lbl00 = square(0).geometry();
    const QRect lbl08 = square(8).geometry();
    const QRect lbl16 = square(16).geometry();
    // Which square is on top does not follow from the numbers: where 0 and 8 overlap the lower one
    // wins, where 8 and 16 overlap the higher one.
    const struct {
        const char* where;
        QPoint point; // in the client area
        int dot;
    } cases[] = {
        {"overlap of lbl00 and lbl08", {lbl08.left(), lbl00.center().y()}, 0},
        {"overlap of lbl08 and lbl16", {lbl16.left(), lbl08.center().y()}, 16},
        {"overlap of lbl00 and lbl01", {lbl00.center().x(), lbl00.top()}, 1},
        {"centre of the circle of dot 9", square(9).geometry().center(), 9},
        {"white corner of square 9", square(9).geometry().topLeft() + QPoint(1, 1), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // clickSquare() would send the event straight to a chosen label and skip the stacking;
        // clickAt() gives the window just a point.
        clickAt(window().client(), c.point);
        std::string expected(64, '0');
        expected[static_cast<std::size_t>(c.dot)] = '1';
        EXPECT_EQ(litMask(), expected);
        clickAt(window().client(), c.point); // and off again
        EXPECT_EQ(maskCodes(), kNoCodes);
    }
}

// The clicked circle shows its new state before the handler returns; the buttons leave
// the painting to the window's next pass. The button has the focus first: the focus
// frame leaving the mask repaints its dot's neighbours.
TEST_F(Mask, OnlyTheClickedCircleIsPaintedAtOnce)
{
    start();
    // Paints still pending from the opening would otherwise count for the two circles.
    SettleEvents();
    PaintCounter clicked(circle(12));
    PaintCounter other(circle(13));
    clickSquare(12);
    // No SettleEvents() stands between the click and this check, because it would also let a
    // merely queued paint pass.
    EXPECT_GE(clicked.paints(), 1);

    find<CommandButton>("cmdFüllen").setFocus(Qt::TabFocusReason);
    SettleEvents();
    // Taken after the focus change has settled, so the repaints it causes are already in the
    // baseline.
    const int before = other.paints();
    QTest::mouseClick(&find<CommandButton>("cmdFüllen"), Qt::LeftButton);
    EXPECT_EQ(circle(13).fillStyle(), FillStyle::Solid);
    // The fill has changed but the count has not: the paint is still due and arrives with the
    // SettleEvents() that follows.
    EXPECT_EQ(other.paints(), before);
    SettleEvents();
    EXPECT_GT(other.paints(), before);
}

TEST_F(Mask, EachButtonChangesTheWholeMaskAndEndsWithTheCodes)
{
    start();
    // The first row must stay first: it runs while the start captions still stand, and later rows
    // find codes there.
    const struct {
        const char* button;
        DotPicture before;
        DotPicture after;
        Codes codes;
        // clang-format off
    } cases[] = {
        {"cmdLeeren", kEmpty, kEmpty, kNoCodes}, // replaces the start captions
        {"cmdFüllen", kEmpty, kFull, {"FF", "FF", "FF", "FF", "FF", "FF", "FF", "FF"}},
        {"cmdInverse", kFull, kEmpty, kNoCodes},
        {"cmdInverse",
         kBottomLeft,
         {"########", "########", "########", "########", "########", "########", "########",
          ".#######"},
         {"FE", "FF", "FF", "FF", "FF", "FF", "FF", "FF"}},
        {"cmdBewegungL(0)",
         kBottomLeft,
         {"........", "........", "........", "........", "........", "........", "........",
          ".......#"},
         {"00", "00", "00", "00", "00", "00", "00", "01"}},
        {"cmdBewegungR",
         kBottomLeft,
         {"........", "........", "........", "........", "........", "........", "........",
          ".#......"},
         {"00", "01", "00", "00", "00", "00", "00", "00"}},
        {"cmdBewegungO",
         kBottomLeft,
         {"........", "........", "........", "........", "........", "........", "#.......",
          "........"},
         {"02", "00", "00", "00", "00", "00", "00", "00"}},
        {"cmdBewegungU",
         kBottomLeft,
         {"#.......", "........", "........", "........", "........", "........", "........",
          "........"},
         {"80", "00", "00", "00", "00", "00", "00", "00"}},
        {"cmdBewegungL(0)",
         kDiagonal,
         {"......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......",
          ".......#"},
         {"02", "04", "08", "10", "20", "40", "80", "01"}},
        {"cmdBewegungO",
         kDiagonal,
         {"......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......",
          ".......#"},
         {"02", "04", "08", "10", "20", "40", "80", "01"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // draw() toggles squares, so it needs the empty mask that the click on cmdLeeren at the
        // end of each pass leaves behind.
        draw(c.before);
        QTest::mouseClick(&find<CommandButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(maskPicture(), PictureText(c.after));
        EXPECT_EQ(maskCodes(), c.codes);
        QTest::mouseClick(&find<CommandButton>("cmdLeeren"), Qt::LeftButton);
    }
}

// The codes under the mask are a shown value: a table change sets them to "00", and the
// next mask operation shows the grid's codes again.
TEST_F(Mask, ATableChangeShowsZerosUntilTheNextMaskOperation)
{
    start();
    draw(kDiagonal);
    find<ScrollBar>("hscBereich").setValue(12);
    EXPECT_EQ(maskCodes(), kNoCodes);
    EXPECT_EQ(maskPicture(), PictureText(kDiagonal));

    // One click on dot 1 brings back all eight codes, not just its own column's: 01 + 02 makes 03
    // in column 0, and the rest come from the dots that were kept.
    clickSquare(1);
    EXPECT_EQ(maskCodes(), (Codes{"03", "02", "04", "08", "10", "20", "40", "80"}));
}

} // namespace
} // namespace lum::test
