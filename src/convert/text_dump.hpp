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
// std::invalid_argument). The address `offset` of the text is EPROM address 0. Throws
// ConvertError for a damaged or truncated text, a text without data, data before the
// offset or beyond the largest EPROM and an address named twice.
//
// Taken as programmer software writes them: a UTF-8 byte-order mark, a Ctrl-Z at the
// end, lines ended by CR alone, and S-records without their end record (S7, S8, S9).
TextDumpData ReadTextDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                          std::uint64_t offset = 0);

} // namespace lum
