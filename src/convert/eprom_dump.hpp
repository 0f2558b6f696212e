#pragma once

#include "common/eprom_type.hpp"
#include "convert/dump_format.hpp"
#include "convert/glyph_table.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum {

// The content of an EPROM as read back from a programmer: offset = EPROM address.
struct EpromDump {
    EpromType type;
    std::vector<std::uint8_t> bytes; // type.imageSize() bytes
    DumpFormat format;               // as read: Binary, IntelHex or MotorolaSRecord
};

// Reads a dump of a 2764, 27128 or 27256. A binary dump must have the size of one of
// them. A text dump (Intel HEX, S-record) belongs to the smallest EPROM that holds its
// highest address; the addresses its records leave out read 0xFF, as an erased EPROM
// does. Throws ConvertError naming the file: a size no EPROM has, a damaged or truncated
// text, data beyond address 7FFF, an address given twice, no data at all.
EpromDump ReadEpromDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName);

// The tables of the dump's banks: bank b is characters 0 ... 255, eight bytes each.
std::vector<GlyphTable> DumpBanks(const EpromDump& dump);

} // namespace lum
