/*
 * Checks how PlaceGlyph sets a bitmap of free size into the 8 x 8 cell, when it refuses, and how
 * GlyphLabel names a character in messages. A bitmap carries its dots, the rows above its baseline
 * and its left bearing; a GlyphPlacement adds the baseline row, the column offset and whether
 * oversized glyphs are cut. Bitmaps and expected results are both drawn as text, top row first,
 * and results are compared as pictures.
 */
#include "convert/glyph_bitmap.hpp"

#include "convert/convert_error.hpp"
#include "glyph_pictures.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lum {
namespace {

using test::BitmapOf;
using test::CodeOf;
using test::PictureOf;
using ::testing::HasSubstr;

GlyphBitmap AllLit(int width, int height)
{
    GlyphBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.dots.assign(static_cast<std::size_t>(width * height), 1);
    // Leaves one row below the baseline, as in the 5 x 7 cells below. The size is what gets these
    // bitmaps refused, not their metrics.
    bitmap.rowsAboveBaseline = height - 1;
    return bitmap;
}

// The glyphs "A" and "g" of the 5 x 7 X11 font: whole 5 x 7 cells, six rows above the baseline.
const GlyphBitmap k5x7A = BitmapOf({".##..", "#..#.", "#..#.", "####.", "#..#.", "#..#.", "....."}, 6);
// The seventh row lies below the baseline; here it holds the tail of the "g", where the "A" has a
// dark row.
const GlyphBitmap k5x7g = BitmapOf({".....", ".....", ".###.", "#..#.", ".##..", "#....", ".###."}, 6);

TEST(PlaceGlyph, PlacesBitmapsByBaselineAndOffset)
{
    // Baseline on row 1, column offset 1, no cutting: row 0 is left for descenders and column 0
    // for the gap between characters.
    const GlyphPlacement standard;
    const struct {
        const char* what;
        // BitmapOf takes the rows, then the rows above the baseline, then the left bearing.
        // Without the second the bitmap has no baseline and its last row stands on row 0, whatever
        // the baseline row is.
        GlyphBitmap bitmap;
        // Baseline row, column offset, cut. A glyph that fits the cell but not at that place is
        // moved inward: 8 columns at offset 1 would end in column 8, so they start at 0. Two rows
        // below a baseline on row 1 would reach row -1, so the glyph goes up by one.
        GlyphPlacement placement;
        // When cutting, each direction is judged by itself. The glyph 3 wide and 10 high would
        // start in column 7, bearing 6 plus offset 1, and is moved to columns 5 to 7. Its height
        // cannot fit, so the top row, due on row 9, and the one below it are lost.
        test::DotPicture expected;
        // clang-format off
    } cases[] = {
        {"a whole 8 x 8 cell goes in as it is, whatever its metrics and the placement",
         BitmapOf({"###.....", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", "#......#"}, 2, 3),
         {5, 4, false},
         {"###.....", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", "#......#"}},
        {"a 5 x 7 capital stands on row 1 and leaves column 0 dark", k5x7A, standard,
         {"........", "..##....", ".#..#...", ".#..#...", ".####...", ".#..#...", ".#..#...", "........"}},
        {"a 5 x 7 descender reaches row 0", k5x7g, standard,
         {"........", "........", "........", "..###...", ".#..#...", "..##....", ".#......", "..###..."}},
        {"baseline row and column offset move the glyph", k5x7A, {2, 0, false},
         {".##.....", "#..#....", "#..#....", "####....", "#..#....", "#..#....", "........", "........"}},
        {"the left bearing adds to the column offset", BitmapOf({"#", "#", "#"}, 3, 2), standard,
         {"........", "........", "........", "........", "...#....", "...#....", "...#....", "........"}},
        {"a cell without baseline stands on row 0",
         BitmapOf({"#....#", "......", "......", "......", "......", "######"}), standard,
         {"........", "........", ".#....#.", "........", "........", "........", "........", ".######."}},
        {"a descender below row 0 moves the glyph up, no dot lost",
         BitmapOf({".###", "#..#", "#..#", ".###", "...#", "###."}, 4, 1), standard,
         {"........", "........", "...###..", "..#..#..", "..#..#..", "...###..", ".....#..", "..###..."}},
        {"a glyph 8 wide moves left over the offset",
         BitmapOf({"########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......."}, 7), standard,
         {"########", "#......#", "#......#", "#......#", "#......#", "#......#", "#.......", "........"}},
        {"an empty bitmap (a space) is a blank character", BitmapOf({}, 0), standard,
         {"........", "........", "........", "........", "........", "........", "........", "........"}},
        {"cut: a 10 x 10 frame keeps what lands in the cell",
         BitmapOf({"##########", "#........#", "#........#", "#........#", "#........#", "#........#",
                   "#........#", "#........#", "#........#", "##########"}, 7),
         {1, 1, true},
         {".#######", ".#......", ".#......", ".#......", ".#......", ".#......", ".#......", ".#......"}},
        {"cut: a glyph too tall but narrow still moves inward across",
         BitmapOf({"#.#", "#.#", "###", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#"}, 9, 6),
         {1, 1, true},
         {".....###", ".....#.#", ".....#.#", ".....#.#", ".....#.#", ".....#.#", ".....#.#", ".....#.#"}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(PictureOf(PlaceGlyph(c.bitmap, c.placement, {"f.bdf", 65, U'A'})), PictureOf(CodeOf(c.expected)))
            << c.what;
}

TEST(PlaceGlyph, RefusesAGlyphLargerThanTheCellNamingIt)
{
    // Too wide only, too high only, and both: one dot beyond 8 in either direction is enough.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{9, 8}, {8, 9}, {16, 16}}) {
        try {
            PlaceGlyph(AllLit(width, height), GlyphPlacement{}, {"gross.pcf", 196, U'Ä'});
            // Reached only when nothing was thrown, so a glyph that is wrongly placed cannot pass
            // silently.
            ADD_FAILURE() << width << " x " << height << " was placed";
        } catch (const ConvertError& error) {
            EXPECT_THAT(error.what(), HasSubstr("gross.pcf"));
            EXPECT_THAT(error.what(), HasSubstr("Zeichen 196 (U+00C4 „Ä“)"));
            EXPECT_THAT(error.what(), HasSubstr(std::to_string(width) + " × " + std::to_string(height)));
        }
    }
}

TEST(PlaceGlyph, RefusesAPlacementOutsideTheCell)
{
    // One step outside 0 to 7 on either side, for the row and then for the column. The glyph
    // itself fits, so the placement alone is the reason for refusal.
    for (const GlyphPlacement placement : {GlyphPlacement{-1, 1, false}, GlyphPlacement{8, 1, false},
                                           GlyphPlacement{1, -1, false}, GlyphPlacement{1, 8, false}})
        EXPECT_THROW(PlaceGlyph(k5x7A, placement, {"f.bdf", 65, U'A'}), ConvertError)
            << placement.baselineRow << ", " << placement.columnOffset;
}

TEST(GlyphLabel, ShowsTheCharacterOnlyWhenItCanBeSeen)
{
    EXPECT_EQ(GlyphLabel({"f", 128, U'€'}), "Zeichen 128 (U+20AC „€“)");
    EXPECT_EQ(GlyphLabel({"f", 9, U'\t'}), "Zeichen 9 (U+0009)");
    // Control characters get their code point but no picture of themselves, as they would garble
    // the message. A glyph without a Unicode character has just its number, as in the next line.
    EXPECT_EQ(GlyphLabel({"f", 141, char32_t{0x8D}}), "Zeichen 141 (U+008D)");
    EXPECT_EQ(GlyphLabel({"f", 7, std::nullopt}), "Zeichen 7");
}

} // namespace
} // namespace lum
