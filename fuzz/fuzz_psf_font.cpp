// Feeds arbitrary bytes to the console font reader, by glyph number (cutting large
// glyphs, so that every glyph is placed) and through the Unicode table. A font it reads
// is written as PSF2 and must read back with the same characters.
#include "convert/convert_error.hpp"
#include "convert/psf_font.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lum::PsfReadOptions byNumber;
    byNumber.mapping = lum::PsfMapping::GlyphNumber;
    byNumber.placement.cutOversized = true;
    try {
        const lum::FontReadResult font = lum::ReadPsfFont({data, size}, byNumber, "fuzz.psf");
        const lum::FontReadResult again =
            lum::ReadPsfFont(lum::WritePsf2(font.glyphs, {}), {lum::PsfMapping::GlyphNumber, {}}, "fuzz.psf");
        for (const auto& [code, glyph] : font.glyphs)
            if (again.glyphs.at(code) != glyph)
                std::abort(); // a character changed on the way through PSF2
    } catch (const lum::ConvertError&) {}
    try {
        lum::ReadPsfFont({data, size}, {lum::PsfMapping::UnicodeTable, {}}, "fuzz.psf");
    } catch (const lum::ConvertError&) {}
    return 0;
}
