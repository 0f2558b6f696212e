#pragma once

#include "common/character_code.hpp"
#include "common/dot_index.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace lum {

class DisplayGrid;

// The drawing mask: 64 dots numbered by DotIndex, and the eight column-code texts shown
// under it. The texts are a shown value, not a live view of the dots: they start as
// "S0" ... "S7", a table change sets them to "00", and only newCode() makes them the
// codes of the dots again. The dot operations leave the texts alone, because the window
// calls Neuercode (newCode) at the end of each of its mask operations, just as the
// dot toggle repaints its circle before the codes are made.
class MaskGrid {
public:
    MaskGrid();

    // Throw std::out_of_range for an index outside 0 ... 63.
    bool isLit(DotIndex dot) const;
    void setLit(DotIndex dot, bool lit);
    void toggle(DotIndex dot);

    void fill();
    void clear();
    void invert();

    // One-line movements with wrap-around: the line that leaves at one edge comes back at
    // the opposite one.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

    // Every dot takes the state of the LED with the same index.
    void takeOver(const DisplayGrid& display);

    // Byte of column 0 ... 7 (std::out_of_range otherwise): bit r is the dot in row r.
    std::uint8_t columnByte(int column) const;
    CharacterCode code() const;

    // Neuercode: the shown texts become the HexByteText of each column byte.
    void newCode();
    // A table change: all eight shown texts read "00", the dots stay.
    void resetCodeTexts();
    const std::array<std::string, 8>& codeTexts() const { return codeTexts_; }

private:
    using Line = std::array<bool, 8>;

    bool dot(int column, int row) const;
    void setDot(int column, int row, bool lit);
    Line column(int c) const;
    Line row(int r) const;
    void setColumn(int c, const Line& line);
    void setRow(int r, const Line& line);

    std::bitset<DotIndex::kCount> lit_;
    std::array<std::string, 8> codeTexts_;
};

} // namespace lum
