/*
 * Draws a character table as a square sheet of dots and returns it as PNG bytes. The geometry
 * fixes the canvas size and where each dot starts, one dot shape serves for all dots, and the
 * finished canvas goes to EncodePng. Cells and bits are laid out as ReadPngSheet expects them, so
 * a change here needs its counterpart there.
 */
#include "convert/png_sheet.hpp"

#include "convert/convert_error.hpp"
#include "convert/dot_canvas.hpp"
#include "convert/png_encoding.hpp"
#include "convert/sheet_geometry.hpp"

namespace lum {

std::vector<std::uint8_t> WritePngSheet(const GlyphTable& table, const PngSheetOptions& options)
{
    if (options.dotSize < kMinDotSize || options.dotSize > kMaxDotSize)
        throw ConvertError("Die Punktgröße " + std::to_string(options.dotSize) + " liegt nicht zwischen "
                           + std::to_string(kMinDotSize) + " und " + std::to_string(kMaxDotSize) + " Pixeln.");
    const SheetGeometry geometry(options.dotSize);
    const DotShape dot(geometry);
    DotCanvas canvas(geometry.side(), geometry.side(),
                     {options.lit, options.dark, options.outline, options.background});
    for (int number = 0; number < 256; ++number) {
        const auto glyph = table.find(static_cast<std::uint8_t>(number));
        // A missing character becomes eight zero bytes, so its dots are still drawn, all unlit.
        const CharacterCode code = glyph == table.end() ? CharacterCode{} : glyph->second;
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 8; ++row) {
                // A column byte of 0x81 lights rows 0 and 7, the bottom and top dots.
                const bool lit = ((code[static_cast<std::size_t>(column)] >> row) & 1) != 0;
                canvas.drawDot(dot, geometry.slotStart(number % 16, column), geometry.slotStart(number / 16, 7 - row),
                               lit); // row 7 at the top
            }
    }
    return EncodePng(canvas.pixels(), geometry.side(), geometry.side());
}

} // namespace lum
