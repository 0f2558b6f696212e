#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lum {

// How an EPROM dump is written: the raw bytes, or a text of Intel HEX or Motorola
// S-record lines. Auto recognises it from the content.
enum class DumpFormat { Auto, Binary, IntelHex, MotorolaSRecord };

// Intel HEX when the first line is a ':' record of hex digits, S-record when it is an
// 'S' record ("S0" ... "S9" followed by hex digits), otherwise binary. Blank lines before
// the first record are skipped. Never gives Auto.
DumpFormat DetectDumpFormat(std::span<const std::uint8_t> bytes);

// "Die Intel-HEX-Datei „NAME“", "Die S-Record-Datei „NAME“", "Die Datei „NAME“": how a
// message begins that is about the file.
std::string DumpFilePhrase(DumpFormat format, const std::string& fileName);

} // namespace lum
