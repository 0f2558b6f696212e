/*
 * Declares the functions that BuiltInCodecs() enters into its CodecTable, so each signature must
 * match its pointer there. The nested namespace keeps them apart from the public functions of the
 * same names in lum, which go through Codecs().
 */
#pragma once

#include "convert/codecs/codec_table.hpp"

// The implementations behind CodecTable, each in the file of its format.
namespace lum::codecs {

FreeTypeFontResult ReadFreeTypeFont(std::span<const std::uint8_t> bytes, const FontReadOptions& options,
                                    std::string_view fileName);
GlyphTable ReadPngSheet(std::span<const std::uint8_t> bytes, const PngReadOptions& options,
                        const std::string& fileName);
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height);
TextDumpData ReadTextDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                          std::uint64_t offset);
std::vector<std::uint8_t> FormatTextImage(std::span<const std::uint8_t> image, DumpFormat format);

// The encoder returned must be handed to EndGif exactly once, whether or not FinishGif was called.
GifEncoder* BeginGif(int width, int height, std::span<const Rgb> palette);
void AddGifFrame(GifEncoder& gif, std::span<const std::uint8_t> indices, int delay);
std::vector<std::uint8_t> FinishGif(GifEncoder& gif);
// noexcept is part of the pointer type in CodecTable; without it the table would not compile.
void EndGif(GifEncoder* gif) noexcept;

} // namespace lum::codecs
