#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lum {

// The largest dump read. A 27256 holds 32 KiB, which Intel HEX or S-records take
// about three times over; a file far larger is no dump of these EPROMs.
inline constexpr std::uint64_t kDumpFileSizeLimit = 16 * 1024 * 1024;

// The bytes of a dump file. Throws LumError when it is missing, not a regular file,
// larger than kDumpFileSizeLimit, or cannot be read.
std::vector<std::uint8_t> ReadDumpFile(const std::string& path);

} // namespace lum
