/*
 * Builds a PSF2 font in memory: a 32-byte header, 256 glyphs of 8 bytes, then the optional Unicode
 * table. The header fields must be appended in the order in which Psf2Layout reads them. Glyphs
 * are turned from columns into rows on the way.
 */
#include "convert/psf_font.hpp"

#include "common/cp1252.hpp"
#include "common/utf8.hpp"
#include "convert/psf_layout.hpp"

#include <algorithm>
#include <string>

namespace lum {
namespace {

// The loops count in 32 bits, since an 8-bit counter could not reach 256.
constexpr std::uint32_t kGlyphs = 256;
constexpr std::uint32_t kSide = 8;

void AppendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A glyph row holds the dots of one row, the leftmost in the top bit.
std::uint8_t RowByte(const CharacterCode& code, int rowFromTop)
{
    // Row 0 from the top collects bit 7 of the eight columns, row 7 collects bit 0. If column 0 is
    // 0xFF and the others are 0, every row becomes 0x80, a line at the left edge.
    std::uint8_t row = 0;
    for (std::size_t column = 0; column < kSide; ++column)
        if (((code[column] >> (7 - rowFromTop)) & 1) != 0)
            row = static_cast<std::uint8_t>(row | 0x80u >> column);
    return row;
}

} // namespace

std::vector<std::uint8_t> WritePsf2(const GlyphTable& glyphs, const PsfWriteOptions& options)
{
    std::vector<std::uint8_t> out(std::begin(kPsf2Magic), std::end(kPsf2Magic));
    AppendLittleEndian32(out, 0); // version
    AppendLittleEndian32(out, kPsf2HeaderSize);
    AppendLittleEndian32(out, options.unicodeTable ? kPsf2HasUnicodeTable : 0);
    AppendLittleEndian32(out, kGlyphs);
    AppendLittleEndian32(out, kSide); // bytes per glyph: one per row
    AppendLittleEndian32(out, kSide); // height
    AppendLittleEndian32(out, kSide); // width
    for (std::uint32_t n = 0; n < kGlyphs; ++n) {
        const auto found = glyphs.find(static_cast<std::uint8_t>(n));
        // The blank glyph must be written out: glyphs have no number in the file, so leaving one
        // out would shift those after it.
        const CharacterCode code = found != glyphs.end() ? found->second : CharacterCode{};
        for (int row = 0; row < static_cast<int>(kSide); ++row)
            out.push_back(RowByte(code, row));
    }
    // The table begins at byte 2080, which is 32 + 256 × 8. Each entry is one character and the
    // terminator, with no separator because there are no sequences.
    if (options.unicodeTable) {
        std::string entry;
        for (std::uint32_t n = 0; n < kGlyphs; ++n) {
            entry.clear();
            AppendUtf8(entry, Cp1252ToCodePoint(static_cast<unsigned char>(n)));
            out.insert(out.end(), entry.begin(), entry.end());
            out.push_back(kPsf2Terminator);
        }
    }
    return out;
}

} // namespace lum
