/*
 * Reads a console font in stages: unpack if gzipped, read the layout, read the Unicode table,
 * choose a glyph for each of the 256 codes, then cut out and place the chosen glyphs.
 * ByGlyphNumber and ByUnicodeTable both yield an array indexed by character code, so the final
 * loop is the same for either mapping. An empty slot in that array is what ends up in
 * codesWithoutGlyph.
 */
#include "convert/psf_font.hpp"

#include "common/cp1252.hpp"
#include "convert/convert_error.hpp"
#include "convert/gzip_data.hpp"
#include "convert/psf_layout.hpp"
#include "convert/psf_unicode_table.hpp"

#include <array>
#include <optional>
#include <string>

namespace lum {
namespace {

// Console fonts are a few kilobytes, the largest (512 glyphs of 32 x 64) 128 KB with
// their table; four megabytes leave room for any real one and stop a gzip bomb.
constexpr std::size_t kLargestUnpackedFont = 4 * 1024 * 1024;
constexpr std::size_t kCodes = 256;

// Gives nothing when the font has no table (table is empty) and when the glyph's entry names no
// single character.
std::optional<char32_t> FirstCodePoint(const std::vector<std::vector<char32_t>>& table, std::size_t glyph)
{
    if (glyph < table.size() && !table[glyph].empty())
        return table[glyph].front();
    return std::nullopt;
}

// The glyph each character number takes, with the Unicode character it stands for.
struct GlyphChoice {
    std::size_t glyph = 0;
    std::optional<char32_t> codePoint;
};

// A font of 128 glyphs fills codes 0 to 127 and leaves the rest empty; glyphs from 256 on are not
// used.
std::array<std::optional<GlyphChoice>, kCodes> ByGlyphNumber(const PsfLayout& layout,
                                                             const std::vector<std::vector<char32_t>>& table)
{
    std::array<std::optional<GlyphChoice>, kCodes> choice;
    for (std::size_t glyph = 0; glyph < std::min(layout.glyphCount, kCodes); ++glyph)
        choice[glyph] = GlyphChoice{glyph, FirstCodePoint(table, glyph)};
    return choice;
}

// Goes through the glyphs in ascending order and fills only empty slots, so the lowest glyph wins
// a code. Unlike by number, glyphs from 256 on can be chosen, and one glyph can serve several
// codes.
std::array<std::optional<GlyphChoice>, kCodes> ByUnicodeTable(const std::vector<std::vector<char32_t>>& table)
{
    std::array<std::optional<GlyphChoice>, kCodes> choice;
    for (std::size_t glyph = 0; glyph < table.size(); ++glyph)
        for (char32_t codePoint : table[glyph])
            if (const auto code = CodePointToCp1252(codePoint); code && !choice[*code])
                choice[*code] = GlyphChoice{glyph, codePoint};
    return choice;
}

} // namespace

PsfFontResult ReadPsfFont(std::span<const std::uint8_t> bytes, const PsfReadOptions& options, std::string_view fileName)
{
    std::vector<std::uint8_t> unpacked;
    if (IsGzip(bytes)) {
        unpacked = Gunzip(bytes, kLargestUnpackedFont, fileName);
        // From here on bytes views the local vector, which therefore has to live until the last
        // PsfGlyph call.
        bytes = unpacked;
    }
    const PsfLayout layout = ReadPsfLayout(bytes, fileName);
    // The table is read for GlyphNumber too, as it supplies the code points for GlyphIdentity; a
    // damaged table thus fails the import under either mapping.
    const auto table =
        layout.hasUnicodeTable ? ReadPsfUnicodeTable(bytes, layout, fileName) : std::vector<std::vector<char32_t>>{};
    if (options.mapping == PsfMapping::UnicodeTable && !layout.hasUnicodeTable)
        throw ConvertError(std::string(fileName)
                           + ": Die Schrift hat keine Unicode-Tabelle; ihre Glyphen lassen sich nur nach "
                             "ihrer Nummer übernehmen.");
    PsfFontResult result;
    result.mapping = options.mapping != PsfMapping::Automatic ? options.mapping
                     : layout.hasUnicodeTable                 ? PsfMapping::UnicodeTable
                                                              : PsfMapping::GlyphNumber;
    const auto choice =
        result.mapping == PsfMapping::UnicodeTable ? ByUnicodeTable(table) : ByGlyphNumber(layout, table);
    for (std::size_t code = 0; code < kCodes; ++code) {
        if (!choice[code]) {
            result.codesWithoutGlyph.push_back(static_cast<std::uint8_t>(code));
            continue;
        }
        const GlyphIdentity identity{fileName, static_cast<int>(code), choice[code]->codePoint};
        result.glyphs[static_cast<std::uint8_t>(code)] =
            PlaceGlyph(PsfGlyph(bytes, layout, choice[code]->glyph), options.placement, identity);
    }
    return result;
}

} // namespace lum
