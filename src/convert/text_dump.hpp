#pragma once

#include "convert/dump_format.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum {

// The data records of an Intel HEX or S-record dump placed at their addresses.
struct TextDumpData {
    // The address space of the largest EPROM; addresses that no record names hold 0xFF.
    std::vector<std::uint8_t> bytes;
    // One past the highest address a record names; at least 1.
    std::size_t end = 0;
};

// Reads the records with libsrecord; format is IntelHex or MotorolaSRecord (else
// std::invalid_argument). Throws ConvertError for a damaged or truncated text, a text
// without data, data beyond the largest EPROM and an address named twice.
TextDumpData ReadTextDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName);

} // namespace lum
