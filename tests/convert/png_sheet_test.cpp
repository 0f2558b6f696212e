/*
 * Checks that a glyph table drawn as a PNG sheet reads back unchanged, and that pictures which are
 * no such sheet are refused. The round trip is `WritePngSheet` followed by `Read`, compared with
 * the table that went in. For other storage formats the picture is decoded to pixels and stored
 * again: `Reencoded` does this with libpng's simplified API, `Stored` with the full one, which
 * also gives control over bit depth, tRNS, interlacing and gAMA. Several refusals are checked by
 * the text of the `ConvertError`, including the file name that `Read` passes in.
 */
#include "convert/png_sheet.hpp"

#include "convert/convert_error.hpp"
#include "convert/sheet_geometry.hpp"

#include "convert_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using Png = std::vector<std::uint8_t>;

// 256 entries: a sheet always gives all of them, the missing ones dark.
GlyphTable Complete(GlyphTable table)
{
    // `try_emplace` leaves existing entries alone and value-initialises new ones, which makes them
    // dark. The counter is an `int` because a `std::uint8_t` would wrap from 255 to 0 and never
    // end the loop.
    for (int number = 0; number < 256; ++number)
        table.try_emplace(static_cast<std::uint8_t>(number));
    return table;
}

// The same picture as a PNG of another colour type or bit depth (a format of libpng's
// simplified API); 16-bit formats are linear.
Png Reencoded(const Png& png, png_uint_32 format)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format has to be set between the two read calls: the first fills in the size and the
    // file's own format, the second converts to whatever stands here. `PNG_IMAGE_SIZE` also works
    // out the buffer from it.
    image.format = format;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // This is an upper bound. The write call replaces `size` with the number of bytes written, and
    // `resize` then cuts off the unused rest.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Png out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// A blank RGB image of any size.
Png BlankPng(png_uint_32 width, png_uint_32 height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    const std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image), 20);
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Png out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

GlyphTable Read(const Png& png, const PngReadOptions& options = {}) { return ReadPngSheet(png, options, "blatt.png"); }

TEST(PngSheet, EveryDeliveredTableReadsBackAtSeveralDotSizes)
{
    const GlyphTables tables = DeliveredTables();
    ASSERT_EQ(tables.size(), 4u);
    // 4 and 24 are the smallest and largest; 5, 10 and 13 put the dot centres at other
    // fractions of a pixel.
    for (const int dotSize : {4, 10, 13})
        for (const auto& [letter, table] : tables) {
            SCOPED_TRACE(std::string(1, letter) + " at dot size " + std::to_string(dotSize));
            EXPECT_EQ(Read(WritePngSheet(table, {.dotSize = dotSize})), table);
        }
    EXPECT_EQ(Read(WritePngSheet(EveryBytePattern(), {.dotSize = kMaxDotSize})), EveryBytePattern());
    EXPECT_EQ(Read(WritePngSheet(EveryBytePattern(), {.dotSize = 5})), EveryBytePattern());
}

TEST(PngSheet, ACharacterTheTableLeavesOutIsDark)
{
    const GlyphTable one = {{0x41, {0x00, 0x7E, 0x90, 0x90, 0x90, 0x7E, 0x00, 0x00}}};
    EXPECT_EQ(Read(WritePngSheet(one)), Complete(one));
}

TEST(PngSheet, ADimOrDarkLitColourIsReadByChoosingIt)
{
    const GlyphTable table = EveryBytePattern();
    const PngSheetOptions printed{
        .lit = {0, 0, 0}, .dark = {235, 235, 235}, .outline = {150, 150, 150}, .background = {255, 255, 255}};
    const Png black = WritePngSheet(table, printed);
    EXPECT_EQ(Read(black, {.litColour = Rgb{0, 0, 0}, .colourTolerance = 0}), table);
    EXPECT_NE(Read(black), table); // brightness alone takes the pale dark dots for lit ones

    const Png dim = WritePngSheet(table, {.lit = {110, 60, 0}});
    // The chosen colour is off by exactly 10 in each channel (110 against 100, 60 against 50, 0
    // against 10), so this holds only if the tolerance is inclusive and taken channel by channel;
    // a straight-line distance would be about 17.
    EXPECT_EQ(Read(dim, {.litColour = Rgb{100, 50, 10}, .colourTolerance = 10}), table);
    // Brightness is the largest channel: the lit colour counts as 110, which reaches 100 but not
    // the usual 128.
    EXPECT_EQ(Read(dim, {.brightnessThreshold = 100}), table);
    // Below the usual threshold nothing is lit: refused, naming the brightest dot.
    try {
        Read(dim);
        ADD_FAILURE() << "a sheet without a lit dot was taken";
    } catch (const ConvertError& error) {
        EXPECT_THAT(error.what(), HasSubstr("blatt.png: Kein Punkt des Bogens erreicht die Helligkeit 128; "
                                            "der hellste hat 110."));
    }
    EXPECT_THROW(Read(dim, {.litColour = Rgb{0, 0, 255}}), ConvertError);
}

TEST(PngSheet, ReadsASheetOfAnyColourTypeAndBitDepth)
{
    const GlyphTable table = DeliveredTables().at('A');
    // White keeps its full brightness when the picture is reduced to grey; a coloured dot would
    // drop to its luminance and could fall below the threshold.
    const Png white = WritePngSheet(table, {.dotSize = 5, .lit = {255, 255, 255}});
    const png_uint_32 formats[] = {PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGBA, PNG_FORMAT_LINEAR_RGB,
                                   PNG_FORMAT_LINEAR_Y_ALPHA};
    for (const png_uint_32 format : formats)
        EXPECT_EQ(Read(Reencoded(white, format)), table) << "format " << format;
}

// How a picture is stored: colour type, bit depth, a tRNS chunk, Adam7 interlacing.
struct Storage {
    const char* what;
    int colourType;
    int bitDepth;
    bool transparentBackground = false; // alpha 0 or a tRNS entry for the background
    bool interlaced = false;
    bool linear = false; // gAMA 1.0, the values linear light
};

void CollectBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Png*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// An RGB picture (background colour `background`) stored as asked. Below 8 bits a
// channel keeps only its top bits, so the picture must be of few levels then.
Png Stored(const std::vector<std::uint8_t>& rgb, png_uint_32 side, const Storage& storage, std::uint8_t background)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Png out;
    png_set_write_fn(png, &out, CollectBytes, nullptr);
    png_set_IHDR(png, info, side, side, storage.bitDepth, storage.colourType,
                 storage.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const bool palette = storage.colourType == PNG_COLOR_TYPE_PALETTE;
    const bool grey = (storage.colourType & PNG_COLOR_MASK_COLOR) == 0;
    const bool alpha = (storage.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    const unsigned levels = (1u << storage.bitDepth) - 1;
    std::map<std::uint32_t, std::uint8_t> indices;
    std::vector<png_color> colours;
    if (palette) {
        for (std::size_t pixel = 0; pixel < rgb.size(); pixel += 3) {
            const std::uint32_t key =
                std::uint32_t{rgb[pixel]} << 16 | std::uint32_t{rgb[pixel + 1]} << 8 | rgb[pixel + 2];
            // `emplace` changes nothing if the colour is known, so an index is given at first
            // sight and equals the colour's position in `colours`. The index is one byte wide,
            // which limits a picture to 256 colours.
            if (indices.emplace(key, static_cast<std::uint8_t>(colours.size())).second)
                colours.push_back({rgb[pixel], rgb[pixel + 1], rgb[pixel + 2]});
        }
        EXPECT_LE(colours.size(), std::size_t{levels} + 1) << storage.what;
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    if (storage.transparentBackground && !alpha) {
        png_color_16 key{};
        // The key must equal the stored sample exactly, so it is scaled as `put` scales pixels: a
        // background of 20 at 16 bits gives 20 × 65535 / 255 = 5140, the same as 20 × 257.
        const auto value = static_cast<png_uint_16>(background * levels / 255);
        key.gray = key.red = key.green = key.blue = value;
        // In a palette, transparency is an opacity per entry. The lookup below repeats the
        // background in all three channels, so the background must be grey and occur in the
        // picture, or `at` throws. For the other colour types `opacity` is empty and only `key`
        // counts.
        std::vector<png_byte> opacity(colours.size(), 255);
        if (palette)
            opacity.at(indices.at(std::uint32_t{background} * 0x010101u)) = 0;
        png_set_tRNS(png, info, palette ? opacity.data() : nullptr, static_cast<int>(opacity.size()),
                     palette ? nullptr : &key);
    }
    if (storage.linear)
        png_set_gAMA_fixed(png, info, PNG_FP_1);
    // Palette, tRNS and gAMA must be set by now, as this call writes the chunks that precede the
    // image data. `png_set_packing` then lets rows of less than 8 bits be handed over with one
    // byte per sample.
    png_write_info(png, info);
    if (storage.bitDepth < 8)
        png_set_packing(png);

    // Seven passes for Adam7, otherwise one. The loop hands over all full rows in each pass, and
    // libpng picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    const std::size_t bytes = storage.bitDepth == 16 ? 2 : 1;
    const std::size_t channels = palette ? 1u : (grey ? 1u : 3u) + (alpha ? 1u : 0u);
    std::vector<png_byte> row(side * channels * bytes);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < side; ++y) {
            png_bytep at = row.data();
            const auto put = [&](unsigned value8) {
                // With the power of 2.2, 150 becomes 79, while 0 and 255 stay as they are, so
                // alpha values passing through here are not altered.
                if (storage.linear)
                    value8 = static_cast<unsigned>(std::lround(255 * std::pow(value8 / 255.0, 2.2)));
                // The factor 257 maps 255 to 65535 exactly. Below 8 bits the division drops the
                // fraction: at 2 bits 255 gives 3, but 84 gives 0.
                const unsigned value = storage.bitDepth == 16 ? value8 * 257 : value8 * levels / 255;
                if (bytes == 2)
                    *at++ = static_cast<png_byte>(value >> 8);
                *at++ = static_cast<png_byte>(value);
            };
            for (png_uint_32 x = 0; x < side; ++x) {
                const std::uint8_t* pixel = &rgb[(y * side + x) * 3];
                if (palette)
                    *at++ = indices.at(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
                else if (grey)
                    put(pixel[0]);
                else
                    for (int channel = 0; channel < 3; ++channel)
                        put(pixel[channel]);
                // The background is recognised by its first channel alone, which is enough for a
                // grey picture; a coloured pixel with the same red would turn transparent too.
                if (alpha)
                    put(storage.transparentBackground && pixel[0] == background ? 0 : 255);
            }
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> RgbPixels(const Png& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return pixels;
}

TEST(PngSheet, ReadsEveryColourTypeDepthAndTransparency)
{
    const GlyphTable table = DeliveredTables().at('A');
    // White lit dots on grey, so that the grey types hold the picture; for depths below
    // 8 bits the sheet is cut to black and white.
    const PngSheetOptions grey{.dotSize = 4, .lit = {255, 255, 255}};
    const std::vector<std::uint8_t> fine = RgbPixels(WritePngSheet(table, grey));
    std::vector<std::uint8_t> coarse = fine;
    // The cut lies at the reader's usual threshold of 128, so lit dots stay lit. The values left,
    // 0 and 255, are the two that even a single bit can hold.
    for (std::uint8_t& channel : coarse)
        channel = channel >= 128 ? 255 : 0;
    // This must come from the same dot size as `grey` and `midGrey`, or `Stored` would step
    // through the pixels with a wrong row length.
    const auto side = static_cast<png_uint_32>(SheetGeometry(4).side());
    const Storage storages[] = {
        {"grey 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2 bits", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8 bits", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16 bits, interlaced", PNG_COLOR_TYPE_GRAY, 16, false, true},
        {"grey 8 bits with tRNS", PNG_COLOR_TYPE_GRAY, 8, true},
        {"grey and alpha 8 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true},
        {"grey and alpha 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true},
        {"palette 1 bit", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 4 bits with tRNS", PNG_COLOR_TYPE_PALETTE, 4, true},
        {"palette 8 bits", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette 8 bits with tRNS, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true},
        {"RGB 8 bits with tRNS", PNG_COLOR_TYPE_RGB, 8, true},
        {"RGB 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"RGB 16 bits with tRNS", PNG_COLOR_TYPE_RGB, 16, true},
        {"RGBA 8 bits", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"RGBA 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    };
    for (const Storage& storage : storages) {
        const bool fewLevels = storage.bitDepth < 8 && storage.colourType != PNG_COLOR_TYPE_PALETTE;
        const bool fewColours = storage.colourType == PNG_COLOR_TYPE_PALETTE && storage.bitDepth < 8;
        const bool coarseNeeded = fewLevels || fewColours;
        // The background passed on must be the value found in the chosen picture: 0 after the cut,
        // otherwise the sheet's own. In the 4-bit palette case with tRNS this makes all black
        // pixels transparent, and they must still read as dark.
        const Png png = Stored(coarseNeeded ? coarse : fine, side, storage, coarseNeeded ? 0 : grey.background.red);
        EXPECT_EQ(Read(png), table) << storage.what;
    }

    // Lit dots of grey 150 stored as linear light are 78 in the file: the gAMA chunk
    // brings them back over the threshold.
    const PngSheetOptions midGrey{.dotSize = 4, .lit = {150, 150, 150}};
    for (const Storage& storage : {Storage{"linear grey 8 bits", PNG_COLOR_TYPE_GRAY, 8, false, false, true},
                                   Storage{"linear RGB 16 bits", PNG_COLOR_TYPE_RGB, 16, false, false, true}})
        EXPECT_EQ(Read(Stored(RgbPixels(WritePngSheet(table, midGrey)), side, storage, midGrey.background.red)), table)
            << storage.what;
}

TEST(PngSheet, RefusesWhatIsNoSheetNamingTheFile)
{
    const Png sheet = WritePngSheet(DeliveredTables().at('B'), {.dotSize = 4});
    Png damaged = sheet;
    damaged[damaged.size() / 2] ^= 0x55; // inside the image data: its checksum fails
    const int largest = SheetGeometry(kMaxDotSize).side();
    struct Case {
        const char* what;
        Png bytes;
        const char* says;
    };
    // A PNG signature has 8 bytes, so the cut at 5 leaves a true beginning, which must be reported
    // as cut off and not as a foreign file. The cut at 20 falls inside the IHDR chunk, which ends
    // after 33 bytes. The last case is one pixel wider than the largest sheet and so tests the
    // limit itself.
    const std::vector<Case> cases = {
        {"empty", {}, "kein PNG-Bild"},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, "kein PNG-Bild"},
        {"the signature cut", Png(sheet.begin(), sheet.begin() + 5), "abgeschnitten"},
        {"the header cut", Png(sheet.begin(), sheet.begin() + 20), "abgeschnitten"},
        {"the image data cut", Png(sheet.begin(), sheet.begin() + static_cast<long>(sheet.size() / 2)),
         "abgeschnitten"},
        {"damaged", damaged, "beschädigt"},
        {"small", BlankPng(100, 100), "100 × 100 Pixeln nicht die Größe eines Zeichenblatts"},
        {"not square", BlankPng(1472, 1480), "nicht die Größe"},
        {"between two dot sizes", BlankPng(1473, 1473), "nicht die Größe"},
        {"too wide", BlankPng(static_cast<png_uint_32>(largest) + 1, 16), "zu groß"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const ConvertError& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith("blatt.png: "));
            EXPECT_THAT(error.what(), HasSubstr(c.says));
        }
    }
}

TEST(PngSheet, RefusesADotSizeOutOfRange)
{
    // With the range 4 to 24 these are 0, 3 and 25, so the nearest size beyond either limit must
    // already be refused.
    for (const int dotSize : {0, kMinDotSize - 1, kMaxDotSize + 1}) {
        SCOPED_TRACE(dotSize);
        EXPECT_THROW(WritePngSheet({}, {.dotSize = dotSize}), ConvertError);
    }
}

} // namespace
} // namespace lum::test
