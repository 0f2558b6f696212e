#pragma once

#include "convert/dump_format.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace lum {

// The file content of an image in the given format: the bytes themselves for Binary, a
// text of data records from address 0 for Intel HEX and Motorola S-record. Auto is no
// format to write (std::invalid_argument).
std::vector<std::uint8_t> FormatImage(std::span<const std::uint8_t> image, DumpFormat format);

} // namespace lum
