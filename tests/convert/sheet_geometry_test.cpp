#include "convert/sheet_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lum::test {
namespace {

TEST(SheetGeometry, AtDotSizeTenIsTheLayoutOfTheTableSheetTool)
{
    const SheetGeometry geometry(10);
    EXPECT_EQ(geometry.cellSize(), 92);
    EXPECT_EQ(geometry.side(), 1472);
    EXPECT_EQ(geometry.slotStart(0, 0), 6); // the first dot's circle is drawn from 6 to 14
    EXPECT_EQ(geometry.slotStart(1, 7), 92 + 6 + 70);
    EXPECT_DOUBLE_EQ(geometry.slotStart(0, 0) + geometry.centreOffset(), 10.0);
    EXPECT_DOUBLE_EQ(geometry.fillRadius(), 3.5); // a dot of 8 with a ring 1 wide
    EXPECT_DOUBLE_EQ(geometry.outerRadius(), 4.5);
}

TEST(SheetGeometry, EachDotSizeHasASideOfItsOwn)
{
    for (int dotSize = kMinDotSize; dotSize <= kMaxDotSize; ++dotSize) {
        const auto found = SheetGeometry::ofSide(SheetGeometry(dotSize).side());
        ASSERT_TRUE(found) << dotSize;
        EXPECT_EQ(found->dotSize(), dotSize);
    }
    for (const int side : {0, 1, 1471, 1473, SheetGeometry(kMaxDotSize).side() + 16})
        EXPECT_FALSE(SheetGeometry::ofSide(side)) << side;
}

// The reader takes the colour of one pixel per dot: it must be all fill, no ring and
// no background, at every dot size.
TEST(SheetGeometry, TheCentrePixelOfADotLiesWhollyInItsFill)
{
    for (int dotSize = kMinDotSize; dotSize <= kMaxDotSize; ++dotSize) {
        const SheetGeometry geometry(dotSize);
        const double centre = geometry.slotStart(3, 5) + geometry.centreOffset();
        const int pixel = geometry.centrePixel(3, 5);
        const double farthest = std::max(centre - pixel, pixel + 1 - centre);
        EXPECT_LE(std::hypot(farthest, farthest), geometry.fillRadius()) << dotSize;
    }
}

} // namespace
} // namespace lum::test
