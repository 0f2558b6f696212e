#pragma once

#include "common/colors.hpp"
#include "convert/dump_format.hpp"
#include "convert/freetype_font.hpp"
#include "convert/glyph_table.hpp"
#include "convert/png_sheet.hpp"
#include "convert/text_dump.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

namespace codecs {
class GifEncoder;
}

// The readers and writers made with libsrecord, FreeType, libpng and giflib. The
// programs load them from a module of their own on first use, so that a command that
// needs none of these libraries does not pay for loading them at start; tests and the
// fuzz targets have them linked in. Every entry behaves as the public function of the
// same name (freetype_font.hpp, png_sheet.hpp, png_encoding.hpp, text_dump.hpp,
// gif_animation.hpp, eprom/cli/image_text_formats.hpp).
struct CodecTable {
    FreeTypeFontResult (*readFreeTypeFont)(std::span<const std::uint8_t> bytes, const FontReadOptions& options,
                                           std::string_view fileName);
    GlyphTable (*readPngSheet)(std::span<const std::uint8_t> bytes, const PngReadOptions& options,
                               const std::string& fileName);
    std::vector<std::uint8_t> (*encodePng)(const std::vector<std::uint8_t>& pixels, int width, int height);
    TextDumpData (*readTextDump)(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                                 std::uint64_t offset);
    // Intel HEX and Motorola S-record only.
    std::vector<std::uint8_t> (*formatTextImage)(std::span<const std::uint8_t> image, DumpFormat format);
    codecs::GifEncoder* (*beginGif)(int width, int height, std::span<const Rgb> palette);
    void (*addGifFrame)(codecs::GifEncoder& gif, std::span<const std::uint8_t> indices, int delay);
    std::vector<std::uint8_t> (*finishGif)(codecs::GifEncoder& gif);
    void (*endGif)(codecs::GifEncoder* gif) noexcept;
};

// This program's table. Throws LumError when the module cannot be loaded.
const CodecTable& Codecs();

// The table of the implementations linked into this binary.
const CodecTable& BuiltInCodecs();

} // namespace lum
