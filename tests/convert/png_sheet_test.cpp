/*
 * Writes glyph tables as PNG sheets with WritePngSheet, reads them back with ReadPngSheet and
 * expects the same table. Between the two steps a sheet may be re-encoded, cut or damaged through
 * libpng, to test which files are accepted and which are refused. A sheet always yields 256
 * characters, so tables with gaps are filled up by Complete before they are compared. Dots count
 * as lit by brightness unless the options name a colour.
 */
#include "convert/png_sheet.hpp"

#include "convert/convert_error.hpp"
#include "convert/sheet_geometry.hpp"

#include "convert_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using Png = std::vector<std::uint8_t>;

// 256 entries: a sheet always gives all of them, the missing ones dark.
GlyphTable Complete(GlyphTable table)
{
    // try_emplace leaves existing characters alone and adds a missing one with all columns dark.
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
    // Set between the two read calls: the first takes the format from the file, the second
    // converts the pixels to the one requested here.
    image.format = format;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // An upper bound for the encoded size. The write call replaces it with the number of bytes
    // used, and the buffer is then shortened to that.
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
    // Each channel of each pixel has the same low value, so the image has a valid PNG structure
    // but shows no dots.
    const std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image), 20);
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Png out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

GlyphTable Read(const Png& png, const PngReadOptions& options = {})
{
    return ReadPngSheet(png, options, "blatt.png");
}

TEST(PngSheet, EveryDeliveredTableReadsBackAtSeveralDotSizes)
{
    const GlyphTables tables = DeliveredTables();
    // Without this check an empty set of tables would let the loops below pass without testing
    // anything.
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
    // The sheet gives back all 256 characters, so the one-character table is filled up before the
    // comparison.
    EXPECT_EQ(Read(WritePngSheet(one)), Complete(one));
}

TEST(PngSheet, ADimOrDarkLitColourIsReadByChoosingIt)
{
    const GlyphTable table = EveryBytePattern();
    const PngSheetOptions printed{.lit = {0, 0, 0}, .dark = {235, 235, 235}, .outline = {150, 150, 150},
                                  .background = {255, 255, 255}};
    const Png black = WritePngSheet(table, printed);
    // Tolerance 0 accepts nothing but the exact colour, here black on a pale sheet.
    EXPECT_EQ(Read(black, {.litColour = Rgb{0, 0, 0}, .colourTolerance = 0}), table);
    EXPECT_NE(Read(black), table); // brightness alone takes the pale dark dots for lit ones

    const Png dim = WritePngSheet(table, {.lit = {110, 60, 0}});
    // The chosen colour is off by exactly 10 in each channel, the most that this tolerance allows.
    EXPECT_EQ(Read(dim, {.litColour = Rgb{100, 50, 10}, .colourTolerance = 10}), table);
    // The threshold of 100 lies below the strongest channel of the dim colour, 110.
    EXPECT_EQ(Read(dim, {.brightnessThreshold = 100}), table);
    EXPECT_EQ(Read(dim), Complete({})); // below the usual threshold nothing is lit
}

TEST(PngSheet, ReadsASheetOfAnyColourTypeAndBitDepth)
{
    const GlyphTable table = DeliveredTables().at('A');
    // White lit dots keep full brightness when the sheet is turned into grey or linear samples, so
    // no colour has to be chosen for reading.
    const Png white = WritePngSheet(table, {.dotSize = 5, .lit = {255, 255, 255}});
    const png_uint_32 formats[] = {PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGBA, PNG_FORMAT_LINEAR_RGB,
                                   PNG_FORMAT_LINEAR_Y_ALPHA};
    for (const png_uint_32 format : formats)
        EXPECT_EQ(Read(Reencoded(white, format)), table) << "format " << format;
}

TEST(PngSheet, RefusesWhatIsNoSheetNamingTheFile)
{
    const Png sheet = WritePngSheet(DeliveredTables().at('B'), {.dotSize = 4});
    Png damaged = sheet;
    damaged[damaged.size() / 2] ^= 0x55; // inside the image data: its checksum fails
    // One pixel wider than the largest sheet must be reported as too large, not merely as a wrong
    // size.
    const int largest = SheetGeometry(kMaxDotSize).side();
    struct Case {
        const char* what;
        Png bytes;
        const char* says;
    };
    // A PNG signature has 8 bytes. A file that ends after 5 matching ones counts as cut off, not
    // as a foreign format. The cut at 20 bytes falls inside the header chunk, whose data begins at
    // byte 16.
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
    // Zero and the nearest values outside both limits. The table is empty, so nothing but the dot
    // size can be the reason for refusal.
    for (const int dotSize : {0, kMinDotSize - 1, kMaxDotSize + 1}) {
        SCOPED_TRACE(dotSize);
        EXPECT_THROW(WritePngSheet({}, {.dotSize = dotSize}), ConvertError);
    }
}

} // namespace
} // namespace lum::test
