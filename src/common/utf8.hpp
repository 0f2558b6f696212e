#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the UTF-8 sequence at text[pos] and moves pos past it. A malformed sequence
// (bad lead or continuation byte, truncated, overlong, surrogate, beyond U+10FFFF) gives
// nothing; pos then stands after the bytes examined, so decoding always moves on.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// All code points of a text; each malformed sequence becomes "?".
std::vector<char32_t> Utf8CodePoints(std::string_view text);

} // namespace lum
