#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lum {

// True when the bytes start with the gzip magic (1F 8B).
bool IsGzip(std::span<const std::uint8_t> bytes);

// The unpacked content of the gzip data. Damaged or cut-short data, and content larger
// than maxSize, throw ConvertError naming the file; the limit is checked while
// unpacking, so a small file that unpacks to gigabytes costs no more than maxSize.
std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> bytes, std::size_t maxSize, std::string_view fileName);

} // namespace lum
