#pragma once

#include "common/colors.hpp"
#include "convert/glyph_table.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lum {

// A PNG sheet: the 256 characters of a table in 16 rows of 16 (character 16 y + x in
// cell x of row y), each as its 8 x 8 dots drawn as on the LED panel. The size of the
// image tells the dot size (src/convert/sheet_geometry.hpp).

struct PngSheetOptions {
    int dotSize = 10; // pixels from one dot centre to the next, kMinDotSize ... kMaxDotSize
    Rgb lit{255, 0, 0};
    Rgb dark{40, 40, 40};
    Rgb outline{90, 90, 90}; // the ring round every dot
    Rgb background{20, 20, 20};
};

// The sheet of the table; a character the table leaves out is drawn dark. Throws
// ConvertError for a dot size out of range.
std::vector<std::uint8_t> WritePngSheet(const GlyphTable& table, const PngSheetOptions& options = {});

struct PngReadOptions {
    // With a colour: a dot is lit when no channel of its centre pixel differs from it
    // by more than colourTolerance. Without: when the brightest channel of its centre
    // pixel reaches brightnessThreshold (so lit dots may be of any bright colour).
    std::optional<Rgb> litColour = std::nullopt;
    int colourTolerance = 64;
    int brightnessThreshold = 128;
};

// All 256 characters of a sheet drawn as WritePngSheet draws one, at any dot size; the
// PNG may be of any colour type and bit depth. Throws ConvertError for bytes that are
// no PNG, a truncated or damaged one, an image too large or of no sheet's size, and a
// sheet on which no dot is lit.
GlyphTable ReadPngSheet(std::span<const std::uint8_t> bytes, const PngReadOptions& options,
                        const std::string& fileName);

} // namespace lum
