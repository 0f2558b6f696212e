// Feeds arbitrary bytes to the FreeType font reader: once as asked by default, once
// cutting large glyphs, so that every glyph FreeType renders is placed.
#include "convert/convert_error.hpp"
#include "convert/freetype_font.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const bool cut : {false, true}) {
        lum::FontReadOptions options;
        options.placement.cutOversized = cut;
        try {
            lum::ReadFreeTypeFont({data, size}, options, "fuzz.font");
        } catch (const lum::ConvertError&) {}
    }
    return 0;
}
