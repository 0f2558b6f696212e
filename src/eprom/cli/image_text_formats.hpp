#pragma once

#include "eprom/cli/eprom_cli_options.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace lum {

// The file content of an image in the given format: the bytes themselves for Binary, a
// text of data records from address 0 for Intel HEX and Motorola S-record.
std::vector<std::uint8_t> FormatImage(std::span<const std::uint8_t> image, ImageFormat format);

} // namespace lum
