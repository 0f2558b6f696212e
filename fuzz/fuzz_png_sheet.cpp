// Feeds arbitrary bytes to the PNG sheet reader, by brightness and by colour. A sheet it
// accepts has all 256 characters, and drawn again it must read back as the same table.
// A mutated PNG would mostly fail its chunk CRCs, so the mutator makes them right again,
// and half of its mutations change the inflated pixels instead of the compressed bytes.
#include "png_chunks.hpp"

#include "convert/convert_error.hpp"
#include "convert/png_sheet.hpp"
#include "convert/sheet_geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    constexpr std::size_t kPixelLimit = 1 << 20;
    if (seed % 2 == 0) {
        std::vector<std::uint8_t> pixels = lum::fuzz::InflatedImageData({data, size}, kPixelLimit);
        if (!pixels.empty()) {
            const std::size_t pixelCount = pixels.size();
            pixels.resize(pixelCount + pixelCount / 8 + 16);
            pixels.resize(LLVMFuzzerMutate(pixels.data(), pixelCount, pixels.size()));
            const std::vector<std::uint8_t> file = lum::fuzz::WithImageData({data, size}, pixels, maxSize);
            if (!file.empty()) {
                std::memcpy(data, file.data(), file.size());
                return file.size();
            }
        }
    }
    size = LLVMFuzzerMutate(data, size, maxSize);
    lum::fuzz::FixPngCrcs({data, size});
    return size;
}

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
    } catch (const lum::ConvertError&) {}
    try {
        // A sheet without a dot of this colour is refused on its own.
        lum::ReadPngSheet({data, size}, {.litColour = lum::Rgb{255, 0, 0}, .colourTolerance = 30}, "fuzz.png");
    } catch (const lum::ConvertError&) {}
    return 0;
}
