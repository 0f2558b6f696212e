/*
 * Converts text between Windows-1252 and UTF-8 by way of single code points. Each string function
 * walks its input once and hands every character to the single-character function of its
 * direction. Both of those use the same table, so the two directions agree. Only the way to
 * Windows-1252 can lose characters, and it reports that in its result instead of failing.
 */
#include "common/cp1252.hpp"

#include "common/utf8.hpp"

#include <array>
#include <cstdint>

namespace lum {
namespace {

// 0x80 ... 0x9F; every other byte is its own Latin-1 code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t Cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80u];
    return byte;
}

std::optional<unsigned char> CodePointToCp1252(char32_t codePoint)
{
    // U+0080 to U+009F must not pass here: U+0081 is found in the table as byte 0x81, but U+0080
    // is in no entry and gives nothing.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == codePoint)
            return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes)
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

Cp1252Text Utf8ToCp1252(std::string_view utf8)
{
    Cp1252Text result;
    result.bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The loop has no step of its own and relies on DecodeUtf8 to move i on, also when it
        // returns nothing.
        const auto cp = DecodeUtf8(utf8, i);
        const auto byte = cp ? CodePointToCp1252(*cp) : std::nullopt;
        if (byte) {
            result.bytes.push_back(static_cast<char>(*byte));
        } else {
            result.bytes.push_back('?');
            result.lossless = false;
        }
    }
    return result;
}

} // namespace lum
