#pragma once

#include <cstdint>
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
// 'S' record ("S0" ... "S9" followed by hex digits), otherwise binary. Blank lines before
// the first record are skipped. Never gives Auto.
DumpFormat DetectDumpFormat(std::span<const std::uint8_t> bytes);

// "Die Intel-HEX-Datei „NAME“", "Die S-Record-Datei „NAME“", "Die Datei „NAME“": how a
// message begins that is about the file.
std::string DumpFilePhrase(DumpFormat format, const std::string& fileName);

} // namespace lum
