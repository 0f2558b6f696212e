#pragma once

#include "convert/glyph_bitmap.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lum {

// The parts of a PSF1 or PSF2 console font: the glyphs follow the header, each
// bytesPerGlyph long, a row of (width + 7) / 8 bytes per pixel row, the leftmost pixel in
// the top bit; the optional Unicode table follows the glyphs.
struct PsfLayout {
    int version = 0; // 1 or 2
    std::size_t glyphCount = 0;
    int width = 0;
    int height = 0;
    std::size_t bytesPerRow = 0;
    std::size_t bytesPerGlyph = 0;
    std::size_t glyphsOffset = 0;
    bool hasUnicodeTable = false;
    std::size_t unicodeTableOffset = 0;
};

inline constexpr std::uint8_t kPsf1Magic[2] = {0x36, 0x04};
inline constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
inline constexpr std::size_t kPsf2HeaderSize = 32;
inline constexpr std::uint32_t kPsf2HasUnicodeTable = 0x01; // flag in the PSF2 header
// A PSF2 Unicode table entry: UTF-8 characters, then sequences each led by the separator,
// closed by the terminator (bytes that UTF-8 never uses).
inline constexpr std::uint8_t kPsf2Separator = 0xFE;
inline constexpr std::uint8_t kPsf2Terminator = 0xFF;

// Reads and checks the header of an unpacked font: every glyph lies within the bytes.
// Throws ConvertError.
PsfLayout ReadPsfLayout(std::span<const std::uint8_t> font, std::string_view fileName);

// Glyph `index` (< glyphCount) of a font ReadPsfLayout accepted.
GlyphBitmap PsfGlyph(std::span<const std::uint8_t> font, const PsfLayout& layout, std::size_t index);

} // namespace lum
