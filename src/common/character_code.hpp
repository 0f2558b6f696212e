#pragma once

#include <array>
#include <cstdint>

namespace lum {

// The eight column bytes of one 8 x 8 character: byte c is column c counted from the
// left, and in each byte bit 0 is the bottom dot, bit 7 the top dot.
using CharacterCode = std::array<std::uint8_t, 8>;

} // namespace lum
