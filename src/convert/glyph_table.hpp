#pragma once

#include "common/character_code.hpp"

#include <cstdint>
#include <map>

namespace lum {

// Characters coming in or going out, by character number (0 ... 255): each with its
// eight column bytes in the module's convention (column 0 first, bit 0 the bottom dot).
// A number that is not in the table is not part of the transfer.
using GlyphTable = std::map<std::uint8_t, CharacterCode>;

} // namespace lum
