#include "convert/dump_format.hpp"

#include "common/hex_text.hpp"
#include "common/quoted.hpp"

#include <charconv>
#include <cstddef>

namespace lum {
namespace {

int HexValue(std::uint8_t c) { return HexDigitValue(static_cast<char>(c)); }
bool IsHexDigit(std::uint8_t c) { return HexValue(c) >= 0; }

bool IsLineEnd(std::uint8_t c) { return c == '\n' || c == '\r'; }

// A record line: the start mark, then at least `minDigits` hex digits up to the line end.
// A binary image may well begin with the byte of ':' or "S1", but hardly with a whole
// line of hex digits after it.
bool IsRecordLine(std::span<const std::uint8_t> line, std::size_t markSize, std::size_t minDigits)
{
    std::size_t digits = 0;
    for (std::size_t i = markSize; i < line.size() && !IsLineEnd(line[i]); ++i) {
        if (!IsHexDigit(line[i]))
            return false;
        ++digits;
    }
    return digits >= minDigits;
}

// Whether a ':' line is an INHX16 record, whose count field counts 16-bit words: twice
// the data bytes an Intel HEX record of that count has, and a checksum over all of them.
// A record without data looks the same in both formats.
bool isWordCountedLine(std::span<const std::uint8_t> line)
{
    std::size_t digits = 0;
    while (1 + digits < line.size() && IsHexDigit(line[1 + digits]))
        ++digits;
    if (digits < 2 || digits % 2 != 0)
        return false;
    const auto count = static_cast<std::size_t>(HexValue(line[1]) * 16 + HexValue(line[2]));
    if (count == 0 || digits != 10 + 4 * count)
        return false;
    unsigned sum = 0;
    for (std::size_t i = 1; i < 1 + digits; i += 2)
        sum += static_cast<unsigned>(HexValue(line[i]) * 16 + HexValue(line[i + 1]));
    return sum % 256 == 0;
}

constexpr DumpFormatName kNames[] = {
    {DumpFormat::Binary, "bin", ""},
    {DumpFormat::IntelHex, "ihex", ".hex"},
    {DumpFormat::MotorolaSRecord, "srec", ".srec"},
};

} // namespace

std::span<const std::uint8_t> WithoutByteOrderMark(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return bytes.subspan(3);
    return bytes;
}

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
    const std::span<const std::uint8_t> text = WithoutByteOrderMark(bytes);
    std::size_t start = 0;
    while (start < text.size() && IsLineEnd(text[start]))
        ++start;
    const std::span<const std::uint8_t> line = text.subspan(start);
    // The shortest records: ":00000001FF" (length, address, type, checksum) and "S9030000FC".
    // A binary image may begin with the byte of ':' or "S1"; a text file that begins so
    // is a text dump, damaged or not, for its reader to judge.
    const bool textFile = LooksLikeText(bytes);
    if (!line.empty() && line[0] == ':' && (textFile || IsRecordLine(line, 1, 10)) && !isWordCountedLine(line))
        return DumpFormat::IntelHex;
    if (line.size() >= 2 && line[0] == 'S' && line[1] >= '0' && line[1] <= '9'
        && (textFile || IsRecordLine(line, 2, 8)))
        return DumpFormat::MotorolaSRecord;
    return DumpFormat::Binary;
}

bool LooksLikeText(std::span<const std::uint8_t> bytes)
{
    const std::span<const std::uint8_t> text = WithoutByteOrderMark(bytes);
    if (text.empty())
        return false;
    for (const std::uint8_t c : text) {
        // Tab, line ends, STX and ETX (which frame ASCII hex) and Ctrl-Z (the end of a
        // text file under DOS) besides the printable ASCII characters.
        const bool mark = c == '\t' || c == '\n' || c == '\r' || c == 0x02 || c == 0x03 || c == 0x1A;
        if (!mark && (c < 0x20 || c > 0x7E))
            return false;
    }
    return true;
}

std::string ReadDumpFormatsText()
{
    return "Intel-HEX (I8HEX, I16HEX, I32HEX), Motorola-S-Record (S19, S28, S37) und rohe Abzüge von 8192, "
           "16384 oder 32768 Bytes";
}

std::optional<std::uint64_t> ParseDumpOffset(std::string_view text)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFu)
        return std::nullopt;
    return value;
}

std::string DumpFilePhrase(DumpFormat format, const std::string& fileName)
{
    const std::string quoted = Quoted(fileName);
    switch (format) {
    case DumpFormat::IntelHex: return "Die Intel-HEX-Datei " + quoted;
    case DumpFormat::MotorolaSRecord: return "Die S-Record-Datei " + quoted;
    case DumpFormat::Auto:
    case DumpFormat::Binary: break;
    }
    return "Die Datei " + quoted;
}

} // namespace lum
