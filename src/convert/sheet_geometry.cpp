/*
 * Works out a PNG sheet's measures from the dot size alone and finds the dot size again from a
 * side length by trying each one.
 */
#include "convert/sheet_geometry.hpp"

#include <cmath>
#include <stdexcept>

namespace lum {

// Rounds 0.6 p to whole pixels: p = 6 gives 41 / 10 = 4.
SheetGeometry::SheetGeometry(int dotSize) : dotSize_(dotSize), margin_((6 * dotSize + 5) / 10)
{
    if (dotSize < kMinDotSize || dotSize > kMaxDotSize)
        throw std::out_of_range("SheetGeometry: dot size out of range");
}

std::optional<SheetGeometry> SheetGeometry::ofSide(int side)
{
    for (int dotSize = kMinDotSize; dotSize <= kMaxDotSize; ++dotSize)
        if (SheetGeometry(dotSize).side() == side)
            return SheetGeometry(dotSize);
    return std::nullopt;
}

int SheetGeometry::centrePixel(int cell, int index) const
{
    return slotStart(cell, index) + static_cast<int>(std::floor(centreOffset()));
}

} // namespace lum
