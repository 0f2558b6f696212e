#pragma once

#include "common/eprom_type.hpp"
#include "convert/dump_format.hpp"
#include "convert/glyph_table.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lum {

// The content of an EPROM as read back from a programmer: offset = EPROM address.
struct EpromDump {
    EpromType type;
    std::vector<std::uint8_t> bytes; // type.imageSize() bytes
    DumpFormat format;               // as read: Binary, IntelHex or MotorolaSRecord
    // What the reader had to make of the file, for the user ("… hat 65536 Bytes; ab
    // Adresse 2000 ist alles gelöscht …").
    std::vector<std::string> notes = {};
};

// How a dump is to be read besides its format.
struct DumpPlacement {
    // The address of the dump (the byte of a binary file) that is EPROM address 0.
    std::uint64_t offset = 0;
    // The EPROM the dump is expected from. A dump that fits it, with every address
    // beyond its end erased or left out, is read as that EPROM.
    std::optional<EpromType> expected;
};

// Reads a dump of a 2764, 27128 or 27256. A binary dump has the size of one of them, or
// is larger with everything beyond the end of one erased (0xFF), as programmers with a
// larger buffer write it; a note says so. A text dump (Intel HEX, S-record) belongs to
// the smallest EPROM that holds its highest address; the addresses its records leave out
// read 0xFF, as an erased EPROM does. Throws ConvertError naming the file: a size no
// EPROM has, a text in a format not read ("Format nicht erkannt"), a damaged text, data
// before the offset or beyond address 7FFF, an address given twice, no data at all.
EpromDump ReadEpromDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                        const DumpPlacement& placement = {});

// The tables of the dump's banks: bank b is characters 0 ... 255, eight bytes each.
std::vector<GlyphTable> DumpBanks(const EpromDump& dump);

} // namespace lum
