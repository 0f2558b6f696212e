#pragma once

namespace lum {

// Numbering of the 64 dots of a panel: column c (0 ... 7, left to right) and row r
// (0 ... 7, bottom to top) give index 8 * c + r.
struct DotIndex {
    static constexpr int kCount = 64;

    int value = 0;

    static constexpr DotIndex at(int column, int row) { return DotIndex{8 * column + row}; }
    constexpr int column() const { return value / 8; }
    constexpr int row() const { return value % 8; }
};

} // namespace lum
