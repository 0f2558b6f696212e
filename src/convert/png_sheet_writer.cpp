#include "convert/png_sheet.hpp"

#include "convert/convert_error.hpp"
#include "convert/sheet_geometry.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace lum {
namespace {

// How much of one pixel the fill and the ring of a dot cover.
struct Coverage {
    int dx = 0, dy = 0; // pixel offset from the dot's slot start
    double fill = 0, ring = 0;
};

// The pixels one dot touches, with their coverage, found by sampling each pixel on a
// grid; every dot of a sheet has the same, since slots start at whole pixels.
std::vector<Coverage> DotCoverage(const SheetGeometry& geometry)
{
    constexpr int kSamples = 8;
    const double centre = geometry.centreOffset();
    const int first = static_cast<int>(std::floor(centre - geometry.outerRadius()));
    const int last = static_cast<int>(std::ceil(centre + geometry.outerRadius()));
    std::vector<Coverage> coverage;
    for (int dy = first; dy < last; ++dy)
        for (int dx = first; dx < last; ++dx) {
            Coverage pixel{dx, dy};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = dx + (sx + 0.5) / kSamples - centre;
                    const double y = dy + (sy + 0.5) / kSamples - centre;
                    const double distance = std::hypot(x, y);
                    if (distance < geometry.fillRadius())
                        pixel.fill += 1.0 / (kSamples * kSamples);
                    else if (distance < geometry.outerRadius())
                        pixel.ring += 1.0 / (kSamples * kSamples);
                }
            if (pixel.fill > 0 || pixel.ring > 0)
                coverage.push_back(pixel);
        }
    return coverage;
}

class SheetCanvas {
public:
    SheetCanvas(int side, Rgb background)
        : side_(static_cast<std::size_t>(side)), background_(background), pixels_(side_ * side_ * 3)
    {
        for (std::size_t at = 0; at < pixels_.size(); at += 3) {
            pixels_[at] = background.red;
            pixels_[at + 1] = background.green;
            pixels_[at + 2] = background.blue;
        }
    }

    // Mixes the part `cover` of a pixel from the background to `colour`. Dots do not
    // overlap, so the parts added to one pixel never exceed it.
    void add(int x, int y, Rgb colour, double cover)
    {
        std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * side_ + static_cast<std::size_t>(x)) * 3];
        const auto mix = [cover](std::uint8_t& channel, std::uint8_t target, std::uint8_t base) {
            const double value = channel + (target - base) * cover;
            channel = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        };
        mix(pixel[0], colour.red, background_.red);
        mix(pixel[1], colour.green, background_.green);
        mix(pixel[2], colour.blue, background_.blue);
    }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::size_t side_;
    Rgb background_;
    std::vector<std::uint8_t> pixels_;
};

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& pixels, int side)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGB;
    // Room for the worst case, so the image is compressed once.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        bytes.resize(size);
        return bytes;
    }
    throw ConvertError(std::string("Das PNG-Bild lässt sich nicht erzeugen (libpng: ") + image.message + ").");
}

} // namespace

std::vector<std::uint8_t> WritePngSheet(const GlyphTable& table, const PngSheetOptions& options)
{
    if (options.dotSize < kMinDotSize || options.dotSize > kMaxDotSize)
        throw ConvertError("Die Punktgröße " + std::to_string(options.dotSize) + " liegt nicht zwischen " +
                           std::to_string(kMinDotSize) + " und " + std::to_string(kMaxDotSize) + " Pixeln.");
    const SheetGeometry geometry(options.dotSize);
    const std::vector<Coverage> dot = DotCoverage(geometry);
    SheetCanvas canvas(geometry.side(), options.background);
    for (int number = 0; number < 256; ++number) {
        const auto glyph = table.find(static_cast<std::uint8_t>(number));
        const CharacterCode code = glyph == table.end() ? CharacterCode{} : glyph->second;
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 8; ++row) {
                const bool lit = ((code[static_cast<std::size_t>(column)] >> row) & 1) != 0;
                const int x = geometry.slotStart(number % 16, column);
                const int y = geometry.slotStart(number / 16, 7 - row); // row 7 at the top
                for (const Coverage& pixel : dot) {
                    canvas.add(x + pixel.dx, y + pixel.dy, lit ? options.lit : options.dark, pixel.fill);
                    canvas.add(x + pixel.dx, y + pixel.dy, options.outline, pixel.ring);
                }
            }
    }
    return EncodePng(canvas.pixels(), geometry.side());
}

} // namespace lum
