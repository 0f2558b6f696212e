#pragma once

#include "convert/font_read_result.hpp"
#include "convert/glyph_bitmap.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace lum {

struct FontReadOptions {
    // Outline fonts are rendered at this height of the em square, in pixels (1 ... 64).
    int pixelSize = 8;
    // Bitmap fonts: the strike (bitmap size, numbered from 0) to take; without a choice,
    // an outline font is rendered and a pure bitmap font gives the strike whose height
    // is nearest to pixelSize.
    std::optional<int> strike;
    GlyphPlacement placement;
    // The user asked for pixelSize: a bitmap font without a strike of that height is
    // refused with the heights it has, instead of giving the nearest one.
    bool exactPixelSize = false;
};

// Reads any font FreeType opens (BDF, PCF, TrueType, OpenType, ...; gzip-compressed
// too). The character of each Windows-1252 code is the font's glyph for its Unicode
// character, placed by its baseline; codes the font has no glyph for are listed in
// codesWithoutGlyph. A font without a Unicode character map (a BDF or PCF font in
// another encoding) is looked up by its own codes instead, and byFontCodes says so.
// Throws ConvertError with a German text for every failure, FreeType's included.
struct FreeTypeFontResult : FontReadResult {
    bool byFontCodes = false;
};
FreeTypeFontResult ReadFreeTypeFont(std::span<const std::uint8_t> bytes, const FontReadOptions& options,
                                    std::string_view fileName);

} // namespace lum
