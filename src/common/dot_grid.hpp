#pragma once

#include "common/character_code.hpp"
#include "common/dot_index.hpp"

#include <bitset>
#include <cstdint>

namespace lum {

// 64 dots, lit or dark, numbered by DotIndex: the picture of one character, as the
// display panel's LEDs and the mask's dots show it.
class DotGrid {
public:
    // Throw std::out_of_range for an index outside 0 ... 63.
    bool isLit(DotIndex dot) const { return lit_.test(position(dot)); }
    void setLit(DotIndex dot, bool lit) { lit_.set(position(dot), lit); }
    void toggle(DotIndex dot) { lit_.flip(position(dot)); }

    void fill() { lit_.set(); }
    void clear() { lit_.reset(); }
    void invert() { lit_.flip(); }

    // Byte of column 0 ... 7 (std::out_of_range otherwise): bit r is the dot in row r.
    std::uint8_t columnByte(int column) const;
    CharacterCode code() const;

    friend bool operator==(const DotGrid&, const DotGrid&) = default;

private:
    static std::size_t position(DotIndex dot) { return static_cast<std::size_t>(dot.value); }

    std::bitset<DotIndex::kCount> lit_;
};

} // namespace lum
