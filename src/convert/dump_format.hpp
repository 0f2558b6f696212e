#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lum {

// How an EPROM image or dump is written: the raw bytes, or a text of Intel HEX or
// Motorola S-record lines. The image writer, the dump reader and the comparison with a
// dump all take it; Auto, for a reader only, recognises it from the content.
enum class DumpFormat { Auto, Binary, IntelHex, MotorolaSRecord };

// The formats as the tools name them: "bin", "ihex", "srec", and the extension of an
// image file written in them ("", ".hex", ".srec").
struct DumpFormatName {
    DumpFormat format;
    std::string_view id;
    std::string_view extension;
};
std::span<const DumpFormatName> DumpFormatNames();
// The format of that id, or Auto for none.
DumpFormat DumpFormatOfId(std::string_view id);
const DumpFormatName& NameOfDumpFormat(DumpFormat format); // Binary for Auto

// Intel HEX when the first line is a ':' record of hex digits, S-record when it is an
// 'S' record ("S0" ... "S9" followed by hex digits), otherwise binary. In a text file
// (LooksLikeText) the start mark is enough, so that a damaged first line is reported by
// the reader. A UTF-8 byte-order mark and blank lines before the first record are
// skipped. A ':' line that counts its data in 16-bit words (INHX16) is no Intel HEX.
// Never gives Auto.
DumpFormat DetectDumpFormat(std::span<const std::uint8_t> bytes);

// The bytes after a UTF-8 byte-order mark, or all of them when there is none.
std::span<const std::uint8_t> WithoutByteOrderMark(std::span<const std::uint8_t> bytes);

// Whether the bytes read as a text file (printable characters, blanks, line ends and the
// control marks that text dump formats use) rather than an EPROM's content: an EPROM of
// characters holds bytes below 20 hex, at least in its blank characters.
bool LooksLikeText(std::span<const std::uint8_t> bytes);

// The formats a dump is read in, for a message about a file in none of them.
std::string ReadDumpFormatsText();

// The start address of a dump as a user writes it: decimal, or hex after "0x" ("0x8000").
// Nothing when the text is no such number below 2^32.
std::optional<std::uint64_t> ParseDumpOffset(std::string_view text);

// "Die Intel-HEX-Datei „NAME“", "Die S-Record-Datei „NAME“", "Die Datei „NAME“": how a
// message begins that is about the file.
std::string DumpFilePhrase(DumpFormat format, const std::string& fileName);

} // namespace lum
