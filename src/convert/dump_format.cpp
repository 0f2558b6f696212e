#include "convert/dump_format.hpp"

#include "common/quoted.hpp"

#include <cstddef>

namespace lum {
namespace {

bool isHexDigit(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isLineEnd(std::uint8_t c) { return c == '\n' || c == '\r'; }

// A record line: the start mark, then at least `minDigits` hex digits up to the line end.
// A binary image may well begin with the byte of ':' or "S1", but hardly with a whole
// line of hex digits after it.
bool isRecordLine(std::span<const std::uint8_t> line, std::size_t markSize, std::size_t minDigits)
{
    std::size_t digits = 0;
    for (std::size_t i = markSize; i < line.size() && !isLineEnd(line[i]); ++i) {
        if (!isHexDigit(line[i]))
            return false;
        ++digits;
    }
    return digits >= minDigits;
}

constexpr DumpFormatName kNames[] = {
    {DumpFormat::Binary, "bin", ""},
    {DumpFormat::IntelHex, "ihex", ".hex"},
    {DumpFormat::MotorolaSRecord, "srec", ".srec"},
};

} // namespace

std::span<const DumpFormatName> DumpFormatNames() { return kNames; }

DumpFormat DumpFormatOfId(std::string_view id)
{
    for (const DumpFormatName& name : kNames)
        if (name.id == id)
            return name.format;
    return DumpFormat::Auto;
}

const DumpFormatName& NameOfDumpFormat(DumpFormat format)
{
    for (const DumpFormatName& name : kNames)
        if (name.format == format)
            return name;
    return kNames[0];
}

DumpFormat DetectDumpFormat(std::span<const std::uint8_t> bytes)
{
    std::size_t start = 0;
    while (start < bytes.size() && isLineEnd(bytes[start]))
        ++start;
    const std::span<const std::uint8_t> line = bytes.subspan(start);
    // The shortest records: ":00000001FF" (length, address, type, checksum) and "S9030000FC".
    if (!line.empty() && line[0] == ':' && isRecordLine(line, 1, 10))
        return DumpFormat::IntelHex;
    if (line.size() >= 2 && line[0] == 'S' && line[1] >= '0' && line[1] <= '9' && isRecordLine(line, 2, 8))
        return DumpFormat::MotorolaSRecord;
    return DumpFormat::Binary;
}

std::string DumpFilePhrase(DumpFormat format, const std::string& fileName)
{
    const std::string quoted = Quoted(fileName);
    switch (format) {
    case DumpFormat::IntelHex:
        return "Die Intel-HEX-Datei " + quoted;
    case DumpFormat::MotorolaSRecord:
        return "Die S-Record-Datei " + quoted;
    case DumpFormat::Auto:
    case DumpFormat::Binary:
        break;
    }
    return "Die Datei " + quoted;
}

} // namespace lum
