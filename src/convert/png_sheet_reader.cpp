/*
 * Turns a PNG image of a 16 × 16 character sheet back into a glyph table. The bytes pass a
 * signature check, then libpng reads the header, the image size is matched to a sheet geometry,
 * and after that the pixels are decoded. One pixel at the centre of each dot decides whether the
 * dot is lit. Failures leave through Fail as a ConvertError that starts with the file name.
 */
#include "convert/png_sheet.hpp"

#include "convert/convert_error.hpp"
#include "convert/sheet_geometry.hpp"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace lum {
namespace {

constexpr std::size_t kSignatureSize = 8;

// libpng frees what it holds when a read fails or ends; this covers the other ways out.
class PngImage {
public:
    // libpng refuses an image struct whose version is not set. The other members start at zero, so
    // the destructor may also run before a read has begun.
    PngImage()
    {
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    png_image* operator->() { return &image_; }
    png_image* get() { return &image_; }

private:
    png_image image_{};
};

[[noreturn]] void Fail(const std::string& fileName, const std::string& message)
{
    throw ConvertError(fileName + ": " + message);
}

// Tells a file that ends too early from one with damaged content by the wording of libpng's
// message. The text is copied into the exception before the PngImage that holds it goes away.
[[noreturn]] void FailDecoding(const std::string& fileName, std::string_view libpngMessage)
{
    if (libpngMessage.find("beyond end of data") != std::string_view::npos)
        Fail(fileName, "Die PNG-Datei ist abgeschnitten.");
    Fail(fileName, "Die PNG-Datei ist beschädigt (libpng: " + std::string(libpngMessage) + ").");
}

void CheckSignature(std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    // A file shorter than the signature is compared as far as it goes: three matching bytes count
    // as a cut-off PNG, three others as no PNG. An empty file is refused first, as there is
    // nothing to compare.
    const std::size_t compared = std::min(bytes.size(), kSignatureSize);
    if (compared == 0 || png_sig_cmp(bytes.data(), 0, compared) != 0)
        Fail(fileName, "Die Datei ist kein PNG-Bild.");
    if (bytes.size() < kSignatureSize)
        Fail(fileName, "Die PNG-Datei ist abgeschnitten.");
}

SheetGeometry GeometryOf(png_uint_32 width, png_uint_32 height, const std::string& fileName)
{
    const std::string size = std::to_string(width) + " × " + std::to_string(height) + " Pixeln";
    const auto largest = static_cast<png_uint_32>(SheetGeometry(kMaxDotSize).side());
    // This bound comes before the cast to int below and before the caller allocates the pixels, so
    // a header with huge dimensions costs no memory.
    if (width > largest || height > largest)
        Fail(fileName, "Das Bild ist mit " + size + " zu groß für ein Zeichenblatt (höchstens " +
                           std::to_string(largest) + " × " + std::to_string(largest) + ").");
    const auto geometry = width == height ? SheetGeometry::ofSide(static_cast<int>(width)) : std::nullopt;
    if (!geometry) {
        const int usual = SheetGeometry(PngSheetOptions{}.dotSize).side();
        Fail(fileName, "Das Bild hat mit " + size + " nicht die Größe eines Zeichenblatts (quadratisch mit "
                           "16 × 16 Zeichen, bei der Punktgröße " + std::to_string(PngSheetOptions{}.dotSize) +
                           " z. B. " + std::to_string(usual) + " × " + std::to_string(usual) + " Pixel).");
    }
    return *geometry;
}

// With a wanted colour, each channel must lie within the tolerance by itself. Otherwise the
// brightest channel decides, so a pure red of (200, 0, 0) counts as 200 and is not dimmed by its
// dark channels.
bool IsLit(const std::uint8_t* pixel, const PngReadOptions& options)
{
    if (options.litColour) {
        const Rgb lit = *options.litColour;
        const auto near = [&](std::uint8_t channel, std::uint8_t wanted) {
            return std::abs(channel - wanted) <= options.colourTolerance;
        };
        return near(pixel[0], lit.red) && near(pixel[1], lit.green) && near(pixel[2], lit.blue);
    }
    return std::max({pixel[0], pixel[1], pixel[2]}) >= options.brightnessThreshold;
}

} // namespace

GlyphTable ReadPngSheet(std::span<const std::uint8_t> bytes, const PngReadOptions& options,
                        const std::string& fileName)
{
    CheckSignature(bytes, fileName);
    PngImage image;
    if (!png_image_begin_read_from_memory(image.get(), bytes.data(), bytes.size()))
        FailDecoding(fileName, image->message);
    const SheetGeometry geometry = GeometryOf(image->width, image->height, fileName);

    // The format must be set between the two libpng calls: PNG_IMAGE_SIZE and the decoder both use
    // it, and the index below counts on three bytes per pixel.
    image->format = PNG_FORMAT_RGB;
    // Transparent parts are laid over black: the background of a sheet.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(*image.get()), 0);
    // Without a background colour libpng blends transparent pixels with what the buffer already
    // holds, hence the zero fill. A row stride of 0 means rows without padding.
    if (!png_image_finish_read(image.get(), nullptr, pixels.data(), 0, nullptr))
        FailDecoding(fileName, image->message);

    GlyphTable table;
    const auto side = static_cast<std::size_t>(geometry.side());
    for (int number = 0; number < 256; ++number) {
        // The access creates the entry, so blank glyphs get one too and the table ends up with all
        // 256 numbers.
        CharacterCode& code = table[static_cast<std::uint8_t>(number)];
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 8; ++row) {
                const auto x = static_cast<std::size_t>(geometry.centrePixel(number % 16, column));
                const auto y = static_cast<std::size_t>(geometry.centrePixel(number / 16, 7 - row));
                if (IsLit(&pixels[(y * side + x) * 3], options))
                    code[static_cast<std::size_t>(column)] |= static_cast<std::uint8_t>(1u << row);
            }
    }
    return table;
}

} // namespace lum
