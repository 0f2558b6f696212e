#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lum {

// Windows-1252, the 8-bit code page of the workbook's texts and of the help files.
// The five codes the code page leaves undefined (81, 8D, 8F, 90, 9D) map to the C1
// control characters of the same number, as Windows itself maps them, so every byte
// string survives a round trip through Unicode unchanged.
char32_t Cp1252ToCodePoint(unsigned char byte);
std::optional<unsigned char> CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view bytes);

// Characters without a Windows-1252 code, and malformed UTF-8, become "?".
struct Cp1252Text {
    std::string bytes;
    bool lossless = true;
};
Cp1252Text Utf8ToCp1252(std::string_view utf8);

} // namespace lum
