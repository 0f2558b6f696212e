// Feeds arbitrary bytes to the PNG sheet reader, by brightness and by colour. A sheet it
// accepts has all 256 characters, and drawn again it must read back as the same table.
#include "convert/convert_error.hpp"
#include "convert/png_sheet.hpp"
#include "convert/sheet_geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const lum::GlyphTable table = lum::ReadPngSheet({data, size}, {}, "fuzz.png");
        if (table.size() != 256)
            std::abort();
        // The smallest dot size keeps a round trip quick.
        const auto sheet = lum::WritePngSheet(table, {.dotSize = lum::kMinDotSize});
        if (lum::ReadPngSheet(sheet, {}, "again.png") != table)
            std::abort(); // a sheet the writer drew reads as another table
    } catch (const lum::ConvertError&) {
    }
    try {
        // A sheet without a dot of this colour is refused on its own.
        lum::ReadPngSheet({data, size}, {.litColour = lum::Rgb{255, 0, 0}, .colourTolerance = 30}, "fuzz.png");
    } catch (const lum::ConvertError&) {
    }
    return 0;
}
