#pragma once

#include <cstdint>
#include <vector>

namespace lum {

// An RGB picture (3 bytes a pixel, rows from the top) as PNG file bytes. Throws
// ConvertError should libpng refuse it.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height);

} // namespace lum
