/*
 * Turns code points into UTF-8 bytes and back, six payload bits per continuation byte. The decoder
 * checks what it reads and answers bad input with an empty result. The loop over a whole text ends
 * because each call consumes at least the lead byte.
 */
#include "common/utf8.hpp"

namespace lum {

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: 0x20AC >> 12 is 2, the middle six bits are 0x02 and the low six
        // are 0x2C.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos)
{
    // Reads without a bounds check, so pos must be below text.size() on entry.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        cp = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < length; ++k) {
        if (pos >= text.size())
            return std::nullopt;
        // A byte that does not continue the sequence is left unread and starts the next one: C3 41
        // gives nothing, then "A".
        const auto next = static_cast<unsigned char>(text[pos]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (next & 0x3Fu);
        ++pos;
    }
    // Indexed by the number of continuation bytes. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

std::vector<char32_t> Utf8CodePoints(std::string_view text)
{
    std::vector<char32_t> result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        result.push_back(DecodeUtf8(text, pos).value_or(U'?'));
    return result;
}

} // namespace lum
