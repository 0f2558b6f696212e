/*
 * Packs the dots into column bytes: a column with only rows 0 and 7 lit gives 0x01 + 0x80 = 0x81.
 */
#include "common/dot_grid.hpp"

#include <stdexcept>

namespace lum {

std::uint8_t DotGrid::columnByte(int column) const
{
    if (column < 0 || column > 7)
        throw std::out_of_range("dot grid column outside 0 ... 7");
    unsigned byte = 0;
    for (int row = 0; row < 8; ++row)
        if (isLit(DotIndex::at(column, row)))
            byte |= 1u << row;
    return static_cast<std::uint8_t>(byte);
}

CharacterCode DotGrid::code() const
{
    // Byte c is column c, so the leftmost column comes first.
    CharacterCode bytes{};
    for (int column = 0; column < 8; ++column)
        bytes[static_cast<std::size_t>(column)] = columnByte(column);
    return bytes;
}

} // namespace lum
