#pragma once

#include "common/lum_error.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace lum {

// The eight column bytes of one character: column 0 (leftmost) first, bit 0 the bottom dot.
using GlyphColumns = std::array<std::uint8_t, 8>;

// The characters one glyph source defines, by character code. Codes it leaves out are
// all dark.
using GlyphTable = std::map<std::uint8_t, GlyphColumns>;

class GlyphSourceError : public LumError {
public:
    using LumError::LumError;
};

// Parses a glyph source (format: src/tables/delivered/README.md). fileName only serves
// the messages, which name the file and the line. Throws GlyphSourceError.
GlyphTable ParseGlyphSource(std::string_view text, const std::string& fileName);

} // namespace lum
