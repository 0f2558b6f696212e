/*
 * Reads the Unicode table behind the glyphs into one list of characters per glyph, in file order.
 * The table holds no counts or offsets, so both readers walk it from unicodeTableOffset, one
 * terminated entry per glyph, and an entry without its terminator ends in CutShort. The layout
 * must come from ReadPsfLayout, which guarantees that the start lies within the font.
 */
#include "convert/psf_unicode_table.hpp"

#include "common/utf8.hpp"
#include "convert/convert_error.hpp"

#include <algorithm>
#include <string>

namespace lum {
namespace {

// PSF1 entries are 16-bit little-endian values, PSF2 entries UTF-8; in both an entry ends
// with the terminator and the sequences start at the first separator.
constexpr char16_t kPsf1Separator = 0xFFFE;
constexpr char16_t kPsf1Terminator = 0xFFFF;

[[noreturn]] void CutShort(std::string_view fileName, std::size_t glyph, std::size_t size)
{
    throw ConvertError(std::string(fileName) + ": Die Unicode-Tabelle ist abgeschnitten: Der Eintrag von Glyphe "
                       + std::to_string(glyph) + " endet nicht vor dem Dateiende (" + std::to_string(size)
                       + " Bytes).");
}

std::vector<std::vector<char32_t>> Psf1Table(std::span<const std::uint8_t> font, const PsfLayout& layout,
                                             std::string_view fileName)
{
    std::vector<std::vector<char32_t>> table(layout.glyphCount);
    std::size_t at = layout.unicodeTableOffset;
    for (std::size_t glyph = 0; glyph < layout.glyphCount; ++glyph) {
        bool inSequences = false;
        // The bytes 41 00 FE FF 65 00 01 03 FF FF give U+0041 alone: after the separator FE FF,
        // values are skipped up to the terminator.
        for (;;) {
            // The unsigned subtraction cannot wrap: at starts no later than the end and moves by
            // two only after this check.
            if (font.size() - at < 2)
                CutShort(fileName, glyph, font.size());
            const auto value = static_cast<char16_t>(font[at] | font[at + 1] << 8);
            at += 2;
            if (value == kPsf1Terminator)
                break;
            if (value == kPsf1Separator)
                inSequences = true;
            else if (!inSequences)
                table[glyph].push_back(value);
        }
    }
    return table;
}

std::vector<std::vector<char32_t>> Psf2Table(std::span<const std::uint8_t> font, const PsfLayout& layout,
                                             std::string_view fileName)
{
    std::vector<std::vector<char32_t>> table(layout.glyphCount);
    const auto* const begin = font.data();
    const auto* const end = font.data() + font.size();
    const auto* entry = begin + layout.unicodeTableOffset;
    for (std::size_t glyph = 0; glyph < layout.glyphCount; ++glyph) {
        // Searching raw bytes is enough, since 0xFF cannot be part of a UTF-8 character.
        const auto* const terminator = std::find(entry, end, kPsf2Terminator);
        if (terminator == end)
            CutShort(fileName, glyph, font.size());
        // Without a separator the search returns the terminator, so the whole entry counts as
        // single characters. The entry 41 C3 84 FE 65 CC 81 FF gives U+0041 and U+00C4.
        const auto* const singles = std::find(entry, terminator, kPsf2Separator);
        const std::string_view text(reinterpret_cast<const char*>(entry), static_cast<std::size_t>(singles - entry));
        for (std::size_t pos = 0; pos < text.size();) {
            // DecodeUtf8 moves pos, so the start is kept for the message, which counts the byte
            // from the beginning of the unpacked font.
            const std::size_t start = pos;
            const auto codePoint = DecodeUtf8(text, pos);
            if (!codePoint)
                throw ConvertError(std::string(fileName) + ": Die Unicode-Tabelle enthält bei Glyphe "
                                   + std::to_string(glyph) + " ungültiges UTF-8 (Byte "
                                   + std::to_string(static_cast<std::size_t>(entry - begin) + start) + ").");
            table[glyph].push_back(*codePoint);
        }
        entry = terminator + 1;
    }
    return table;
}

} // namespace

std::vector<std::vector<char32_t>> ReadPsfUnicodeTable(std::span<const std::uint8_t> font, const PsfLayout& layout,
                                                       std::string_view fileName)
{
    return layout.version == 1 ? Psf1Table(font, layout, fileName) : Psf2Table(font, layout, fileName);
}

} // namespace lum
