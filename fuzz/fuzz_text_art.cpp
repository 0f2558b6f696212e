// Feeds arbitrary bytes to the text-art reader; a table it accepts must come back
// unchanged through the writer.
#include "convert/convert_error.hpp"
#include "convert/text_art.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const lum::GlyphTable table = lum::ReadTextArt({data, size}, "fuzz.txt");
        const std::string text = lum::WriteTextArt(table, {.comment = "fuzz\n= 41"});
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (lum::ReadTextArt({bytes, text.size()}, "export.txt") != table)
            std::abort(); // the export of an accepted table reads as another one
    } catch (const lum::ConvertError&) {}
    return 0;
}
