/*
 * Decodes a PNG with libpng and samples the centre pixel of each dot to rebuild a table of 256
 * characters. The order matters: the signature is checked, the header gives the size, the size
 * must match a sheet, and only then are pixel buffers allocated and filled. PngSource is shared
 * between the reading functions and libpng's callbacks: it carries the read position, and after a
 * failure the message and the cutShort flag from which FailDecoding builds the ConvertError.
 */
#include "convert/png_sheet.hpp"

#include "convert/codecs/codec_implementations.hpp"

#include "convert/convert_error.hpp"
#include "convert/sheet_geometry.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace lum {
namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChannels = 4; // every picture is read as RGBA

// What libpng reads from and where its errors go. libpng leaves a failed read by a jump
// back to the function that set it up, so those functions hold nothing that needs a
// destructor; everything C++ stays outside them.
struct PngSource {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    // Set by onRead before it raises its error, so that a file that ends too early gets its own
    // message instead of the one for damage.
    bool cutShort = false;
    char message[256] = {};
};

class PngReader {
public:
    PngReader(std::span<const std::uint8_t> bytes, const std::string& fileName)
    {
        source_.data = bytes.data();
        source_.size = bytes.size();
        source_.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source_, onError, onWarning);
        if (source_.png != nullptr)
            source_.info = png_create_info_struct(source_.png);
        // Covers both failures, as info also stays null when png could not be created. A
        // constructor that throws gets no destructor call, so whatever was created is released
        // here.
        if (source_.info == nullptr) {
            png_destroy_read_struct(&source_.png, nullptr, nullptr);
            throw ConvertError(fileName + ": Für das PNG-Bild reicht der Speicher nicht.");
        }
        png_set_read_fn(source_.png, &source_, onRead);
    }
    ~PngReader() { png_destroy_read_struct(&source_.png, &source_.info, nullptr); }
    // libpng holds the address of source_ for its callbacks, so a reader must stay where it was
    // built.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    PngSource& source() { return source_; }

private:
    static void onError(png_structp png, png_const_charp message)
    {
        // libpng requires that an error handler does not return. The text is copied first, because
        // it may lie in a stack buffer that the jump abandons; snprintf cuts it to 255 characters.
        auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
        std::snprintf(source->message, sizeof source->message, "%s", message);
        png_longjmp(png, 1);
    }
    // Without a handler of its own, libpng would print warnings to stderr.
    static void onWarning(png_structp, png_const_charp) {}
    static void onRead(png_structp png, png_bytep out, png_size_t length)
    {
        auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
        // at grows only by lengths that passed this test, so the subtraction cannot wrap, whereas
        // at + length might.
        if (source->size - source->at < length) {
            source->cutShort = true;
            png_error(png, "read beyond end of data");
        }
        std::memcpy(out, source->data + source->at, length);
        source->at += length;
    }

    PngSource source_;
};

bool ReadHeader(PngSource& source)
{
    // An error inside libpng arrives here as a second return from setjmp, with a non-zero value.
    // Each function that calls the reading routines sets its own target, because a jump into a
    // function that has already returned is undefined.
    if (setjmp(png_jmpbuf(source.png)))
        return false;
    png_read_info(source.png, source.info);
    return true;
}

// Whatever the colour type and depth: 8-bit RGBA in sRGB, through libpng's transforms
// (palette and tRNS expanded, grey made RGB, 16 bits scaled, an opaque picture given
// alpha 255, a gAMA other than sRGB's converted).
bool ReadRgbaRows(PngSource& source, png_bytepp rows, png_uint_32 width)
{
    if (setjmp(png_jmpbuf(source.png)))
        return false;
    png_structp png = source.png;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_fixed_point fileGamma = 0;
    if (png_get_gAMA_fixed(png, source.info, &fileGamma) != 0)
        png_set_gamma_fixed(png, PNG_DEFAULT_sRGB, fileGamma);
    // Makes png_read_image combine the passes of an interlaced picture. Like the transforms above,
    // it must be requested before png_read_update_info, which fixes the resulting row layout.
    png_set_interlace_handling(png);
    png_read_update_info(png, source.info);
    // DecodeRgb sized the rows for four bytes a pixel, so longer rows would be written past the
    // buffer. png_error jumps back to the setjmp above, and the function returns false.
    if (png_get_rowbytes(png, source.info) != static_cast<png_size_t>(width) * kChannels)
        png_error(png, "unexpected row size after the transforms");
    png_read_image(png, rows);
    // Reads the chunks after the pixels too, so a file cut off behind its last row still fails.
    png_read_end(png, nullptr);
    return true;
}

[[noreturn]] void Fail(const std::string& fileName, const std::string& message)
{
    throw ConvertError(fileName + ": " + message);
}

[[noreturn]] void FailDecoding(const std::string& fileName, const PngSource& source)
{
    if (source.cutShort)
        Fail(fileName, "Die PNG-Datei ist abgeschnitten.");
    Fail(fileName, "Die PNG-Datei ist beschädigt (libpng: " + std::string(source.message) + ").");
}

void CheckSignature(std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    // Compares only as many bytes as there are. A file of three bytes that match the signature's
    // start is thus reported as cut short, while an empty or differing one is no PNG at all.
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
    // Stands before the cast to int below and before DecodeRgb allocates, so a header claiming
    // enormous dimensions cannot cause an enormous allocation.
    if (width > largest || height > largest)
        Fail(fileName, "Das Bild ist mit " + size + " zu groß für ein Zeichenblatt (höchstens "
                           + std::to_string(largest) + " × " + std::to_string(largest) + ").");
    // A picture that is not square gets the same message as a square one whose side fits no dot
    // size.
    const auto geometry = width == height ? SheetGeometry::ofSide(static_cast<int>(width)) : std::nullopt;
    if (!geometry) {
        const int usual = SheetGeometry(PngSheetOptions{}.dotSize).side();
        Fail(fileName, "Das Bild hat mit " + size
                           + " nicht die Größe eines Zeichenblatts (quadratisch mit "
                             "16 × 16 Zeichen, bei der Punktgröße "
                           + std::to_string(PngSheetOptions{}.dotSize) + " z. B. " + std::to_string(usual) + " × "
                           + std::to_string(usual) + " Pixel).");
    }
    return *geometry;
}

// The RGB pixels of the picture, transparent parts laid over black: the background of a
// sheet.
std::vector<std::uint8_t> DecodeRgb(std::span<const std::uint8_t> bytes, const std::string& fileName,
                                    SheetGeometry& geometry)
{
    PngReader reader(bytes, fileName);
    PngSource& source = reader.source();
    if (!ReadHeader(source))
        FailDecoding(fileName, source);
    const png_uint_32 width = png_get_image_width(source.png, source.info);
    geometry = GeometryOf(width, png_get_image_height(source.png, source.info), fileName);

    const auto side = static_cast<std::size_t>(width);
    // These vectors live here and not in ReadRgbaRows, since a jump out of libpng would skip their
    // destructors there.
    std::vector<std::uint8_t> rgba(side * side * kChannels);
    std::vector<png_bytep> rows(side);
    for (std::size_t y = 0; y < side; ++y)
        rows[y] = rgba.data() + y * side * kChannels;
    if (!ReadRgbaRows(source, rows.data(), width))
        FailDecoding(fileName, source);

    std::vector<std::uint8_t> rgb(side * side * 3);
    for (std::size_t pixel = 0; pixel < side * side; ++pixel) {
        // Blending over black is a multiplication by alpha / 255; adding 127 rounds to the nearest
        // value. Channel 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255 leaves a channel
        // unchanged, and alpha 0 makes it 0.
        const unsigned alpha = rgba[pixel * kChannels + 3];
        for (std::size_t channel = 0; channel < 3; ++channel)
            rgb[pixel * 3 + channel] =
                static_cast<std::uint8_t>((rgba[pixel * kChannels + channel] * alpha + 127) / 255);
    }
    return rgb;
}

bool IsLit(const std::uint8_t* pixel, const PngReadOptions& options)
{
    if (options.litColour) {
        const Rgb lit = *options.litColour;
        const auto near = [&](std::uint8_t channel, std::uint8_t wanted) {
            // The subtraction is done in int, so it may go negative. For lit red 255 and tolerance
            // 64, a red channel of 191 still matches and 190 does not.
            return std::abs(channel - wanted) <= options.colourTolerance;
        };
        return near(pixel[0], lit.red) && near(pixel[1], lit.green) && near(pixel[2], lit.blue);
    }
    return std::max({pixel[0], pixel[1], pixel[2]}) >= options.brightnessThreshold;
}

// A sheet whose lit dots are dimmer than asked (a grey-scale copy of a red sheet, a
// printed one) reads as all dark: that is never the table the picture shows.
[[noreturn]] void RefuseAllDark(const std::string& fileName, const PngReadOptions& options, std::uint8_t brightest)
{
    if (options.litColour)
        Fail(fileName, "Kein Punkt des Bogens hat die gewählte Farbe eines leuchtenden Punktes.");
    Fail(fileName, "Kein Punkt des Bogens erreicht die Helligkeit " + std::to_string(options.brightnessThreshold)
                       + "; der hellste hat " + std::to_string(brightest)
                       + ". Mit einer kleineren Helligkeit eines Punktes (--threshold) lässt er sich lesen.");
}

} // namespace

GlyphTable codecs::ReadPngSheet(std::span<const std::uint8_t> bytes, const PngReadOptions& options,
                                const std::string& fileName)
{
    CheckSignature(bytes, fileName);
    // Only a starting value: DecodeRgb replaces it with the geometry found from the picture's
    // size.
    SheetGeometry geometry(PngSheetOptions{}.dotSize);
    const std::vector<std::uint8_t> pixels = DecodeRgb(bytes, fileName, geometry);

    GlyphTable table;
    bool anyLit = false;
    std::uint8_t brightest = 0;
    const auto side = static_cast<std::size_t>(geometry.side());
    for (int number = 0; number < 256; ++number) {
        // Creates the entry with all dots dark, so the table ends up with all 256 numbers, blank
        // characters included.
        CharacterCode& code = table[static_cast<std::uint8_t>(number)];
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 8; ++row) {
                const auto x = static_cast<std::size_t>(geometry.centrePixel(number % 16, column));
                // Bit 0 is the bottom dot while pixel rows count from the top, hence 7 - row.
                // Character 65 is read from cell 1 of sheet row 4.
                const auto y = static_cast<std::size_t>(geometry.centrePixel(number / 16, 7 - row));
                const std::uint8_t* pixel = &pixels[(y * side + x) * 3];
                // Gathered over all sampled dots, lit or not, for the message of RefuseAllDark,
                // which tells the user how low the threshold would have to go.
                brightest = std::max({brightest, pixel[0], pixel[1], pixel[2]});
                if (IsLit(pixel, options)) {
                    code[static_cast<std::size_t>(column)] |= static_cast<std::uint8_t>(1u << row);
                    anyLit = true;
                }
            }
    }
    if (!anyLit)
        RefuseAllDark(fileName, options, brightest);
    return table;
}

} // namespace lum
