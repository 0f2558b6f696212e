#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lum {

// The bytes of a dump file. Throws LumError when it is missing or cannot be read.
std::vector<std::uint8_t> ReadDumpFile(const std::string& path);

} // namespace lum
