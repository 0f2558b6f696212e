#pragma once

#include "convert/psf_layout.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lum {

// Per glyph, the Unicode characters its entry in the font's Unicode table names on their
// own. Sequences (a letter followed by combining marks) are left out: no single character
// code stands for them. A table cut short or with malformed UTF-8 throws ConvertError
// naming the glyph and the byte.
std::vector<std::vector<char32_t>> ReadPsfUnicodeTable(std::span<const std::uint8_t> font, const PsfLayout& layout,
                                                       std::string_view fileName);

} // namespace lum
