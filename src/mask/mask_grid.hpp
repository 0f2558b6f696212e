#pragma once

#include "common/character_code.hpp"
#include "common/dot_grid.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace lum {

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
    bool isLit(DotIndex dot) const { return dots_.isLit(dot); }
    void setLit(DotIndex dot, bool lit) { dots_.setLit(dot, lit); }
    void toggle(DotIndex dot) { dots_.toggle(dot); }

    void fill() { dots_.fill(); }
    void clear() { dots_.clear(); }
    void invert() { dots_.invert(); }

    // One-line movements with wrap-around: the line that leaves at one edge comes back at
    // the opposite one.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

    // Every dot takes the state of the dot with the same index (the display's LEDs).
    void takeOver(const DotGrid& picture) { dots_ = picture; }
    const DotGrid& dots() const { return dots_; }

    // Byte of column 0 ... 7 (std::out_of_range otherwise): bit r is the dot in row r.
    std::uint8_t columnByte(int column) const { return dots_.columnByte(column); }
    CharacterCode code() const { return dots_.code(); }

    // Neuercode: the shown texts become the HexByteText of each column byte.
    void newCode();
    // A table change: all eight shown texts read "00", the dots stay.
    void resetCodeTexts();
    const std::array<std::string, 8>& codeTexts() const { return codeTexts_; }

    friend bool operator==(const MaskGrid&, const MaskGrid&) = default;

private:
    using Line = std::array<bool, 8>;

    bool dot(int column, int row) const;
    void setDot(int column, int row, bool lit);
    Line column(int c) const;
    Line row(int r) const;
    void setColumn(int c, const Line& line);
    void setRow(int r, const Line& line);

    DotGrid dots_;
    std::array<std::string, 8> codeTexts_;
};

} // namespace lum
