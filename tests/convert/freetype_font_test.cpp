/*
 * Feeds font bytes to ReadFreeTypeFont and checks the 8 x 8 characters that come back, or the
 * message of the ConvertError thrown instead. The bytes come from installed X11 bitmap fonts, from
 * an installed outline font and from small BDF fonts that TinyBdf builds in memory, whose dots are
 * known exactly. Read fills in the options and the file name that the messages carry. Glyphs are
 * compared as pictures written top row first, so the last string of a DotPicture is row 0 of the
 * cell.
 */
#include "convert/freetype_font.hpp"

#include "convert/convert_error.hpp"
#include "font_bytes.hpp"
#include "glyph_pictures.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lum {
namespace {

using test::Bytes;
using test::BytesOf;
using test::CodeOf;
using test::DotPicture;
using test::FileBytes;
using test::Gzip;
using test::PictureOf;
using ::testing::HasSubstr;

const char* const k5x7 = "/usr/share/fonts/X11/misc/5x7.pcf.gz";
const char* const k5x8 = "/usr/share/fonts/X11/misc/5x8.pcf.gz";
const char* const kOutline = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

Bytes Real(const char* path)
{
    Bytes bytes = FileBytes(path);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // caller therefore goes on with empty bytes, which the reader refuses with "Die Datei ist
    // leer."
    EXPECT_FALSE(bytes.empty()) << path << " is missing (packages xfonts-base, fonts-liberation2)";
    return bytes;
}

FreeTypeFontResult Read(const Bytes& bytes, int pixelSize = 8, bool cut = false)
{
    // What is not set here keeps its default: no fixed bitmap size is picked by number, and the
    // placement puts the baseline on row 1 and the glyph one column in.
    FontReadOptions options;
    options.pixelSize = pixelSize;
    options.placement.cutOversized = cut;
    return ReadFreeTypeFont(bytes, options, "font.bin");
}

// A BDF font of three glyphs whose bitmaps are cut to their dots: "A" on the baseline,
// "g" reaching one row below it, "Ä" seven rows high.
std::string TinyBdf(const std::string& registry, const std::string& encoding, int codeOfUmlaut)
{
    // Registry and encoding go into both the FONT name and the CHARSET properties, and they decide
    // how the codes are read: ISO10646-1 as Unicode, KOI8-R as the font's own numbers. BITMAP rows
    // are hexadecimal with the leftmost dot in the highest bit, so 90 is 1001 0000, or "#..#" in a
    // box 4 wide. The last two numbers of BBX are the left bearing and the lowest row relative to
    // the baseline.
    return "STARTFONT 2.1\nFONT -lum-tiny-medium-r-normal--7-70-75-75-c-50-" + registry + "-" + encoding
           + "\nSIZE 7 75 75\nFONTBOUNDINGBOX 5 7 0 -1\nSTARTPROPERTIES 4\nFONT_ASCENT 6\nFONT_DESCENT 1\n"
             "CHARSET_REGISTRY \""
           + registry + "\"\nCHARSET_ENCODING \"" + encoding
           + "\"\nENDPROPERTIES\n"
             "CHARS 3\n"
             "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 5 0\nBBX 4 6 0 "
             "0\nBITMAP\n60\n90\n90\nF0\n90\n90\nENDCHAR\n"
             "STARTCHAR g\nENCODING 103\nSWIDTH 500 0\nDWIDTH 5 0\nBBX 4 5 1 -1\nBITMAP\n70\n90\n60\n80\n70\nENDCHAR\n"
             "STARTCHAR Adieresis\nENCODING "
           + std::to_string(codeOfUmlaut)
           + "\nSWIDTH 500 0\nDWIDTH 5 0\nBBX 4 7 0 0\nBITMAP\n90\n00\n60\n90\nF0\n90\n90\nENDCHAR\nENDFONT\n";
}

// clang-format off
const DotPicture kTinyA = {"........", "..##....", ".#..#...", ".#..#...", ".####...", ".#..#...", ".#..#...", "........"};
// The bearing of 1 adds to the column offset of 1, so the 4 dot wide box begins in column 2: its
// top row 70, ".###", lights columns 3 to 5. The box begins one row below the baseline, which puts
// its last row on row 0.
const DotPicture kTinyG = {"........", "........", "........", "...###..", "..#..#..", "...##...", "..#.....", "...###.."};
// Seven rows standing on row 1 reach row 7, the top of the cell, so this glyph fits without being
// moved.
const DotPicture kTinyUmlaut = {".#..#...", "........", "..##....", ".#..#...", ".####...", ".#..#...", ".#..#...", "........"};
// clang-format on

TEST(FreeTypeFont, X11BitmapFontsStandOnTheBaseline)
{
    const struct {
        const char* file;
        char character;
        DotPicture expected;
    } cases[] = {
        {k5x7, 'A', {"........", "..##....", ".#..#...", ".#..#...", ".####...", ".#..#...", ".#..#...", "........"}},
        {k5x7, 'g', {"........", "........", "........", "..###...", ".#..#...", "..##....", ".#......", "..###..."}},
        {k5x8, 'A', {"........", "..##....", ".#..#...", ".#..#...", ".####...", ".#..#...", ".#..#...", "........"}},
        {k5x8, 'g', {"........", "........", "........", "..##....", ".#..#...", "..###...", "....#...", "..##...."}},
    };
    for (const auto& c : cases) {
        const FreeTypeFontResult result = Read(Real(c.file));
        EXPECT_FALSE(result.byFontCodes);
        EXPECT_EQ(PictureOf(result.glyphs.at(static_cast<std::uint8_t>(c.character))), PictureOf(CodeOf(c.expected)))
            << c.file << " " << c.character;
    }
}

TEST(FreeTypeFont, HandMadeBdfPlacesItsCroppedGlyphs)
{
    // The same font goes in plain and gzip-packed; the reader has to unpack the second by itself
    // and give the same result.
    const Bytes bdf = BytesOf(TinyBdf("ISO10646", "1", 0xC4));
    for (const Bytes& bytes : {bdf, Gzip(bdf)}) {
        const FreeTypeFontResult result = Read(bytes);
        ASSERT_EQ(result.glyphs.size(), 3u);
        EXPECT_EQ(PictureOf(result.glyphs.at('A')), PictureOf(CodeOf(kTinyA)));
        EXPECT_EQ(PictureOf(result.glyphs.at('g')), PictureOf(CodeOf(kTinyG))) << "bearing 1, one row below";
        EXPECT_EQ(PictureOf(result.glyphs.at(0xC4)), PictureOf(CodeOf(kTinyUmlaut)));
        // 256 codes less the three glyphs of the font.
        EXPECT_EQ(result.codesWithoutGlyph.size(), 253u);
    }
}

TEST(FreeTypeFont, BdfGlyphWithoutBitmapIsBlank)
{
    std::string bdf = TinyBdf("ISO10646", "1", 0xC4);
    const std::string bitmapOfG = "BITMAP\n70\n90\n60\n80\n70\n";
    // The BBX line of "g" stays, so the glyph still has a size but no rows. Should TinyBdf change
    // so that the text is not found, erase throws and the test fails instead of passing on an
    // unchanged font.
    bdf.erase(bdf.find(bitmapOfG), bitmapOfG.size());
    const FreeTypeFontResult result = Read(BytesOf(bdf));
    // The code must still be in the map, as a blank character: at() would throw if "g" were
    // counted among the codes without a glyph.
    EXPECT_EQ(result.glyphs.at('g'), CharacterCode{});
    EXPECT_EQ(PictureOf(result.glyphs.at('A')), PictureOf(CodeOf(kTinyA)));
}

TEST(FreeTypeFont, FontWithoutUnicodeMapGoesByItsOwnCodes)
{
    // In KOI8-R, E1 is the Cyrillic "А": it lands on character E1 as the font numbers it.
    const FreeTypeFontResult result = Read(BytesOf(TinyBdf("KOI8", "R", 0xE1)));
    EXPECT_TRUE(result.byFontCodes);
    EXPECT_EQ(PictureOf(result.glyphs.at(0xE1)), PictureOf(CodeOf(kTinyUmlaut)));
    EXPECT_EQ(PictureOf(result.glyphs.at('A')), PictureOf(CodeOf(kTinyA)));
}

TEST(FreeTypeFont, OutlineFontAt8PixelsFitsTheCell)
{
    const FreeTypeFontResult result = Read(Real(kOutline));
    // The font has every character of Windows-1252; the control characters have no glyph.
    std::vector<std::uint8_t> controls;
    for (int code = 0; code < 0x20; ++code)
        controls.push_back(static_cast<std::uint8_t>(code));
    // With the 32 codes below 0x20 these make 38: DEL and the five codes that Windows-1252 leaves
    // undefined. The vectors are compared in order, so the list has to stay ascending.
    controls.insert(controls.end(), {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D});
    EXPECT_EQ(result.codesWithoutGlyph, controls);
    // A code holds one byte per column, and bit 0 of it is the bottom row of the cell.
    const auto litInRow = [&](char character, int row) {
        const CharacterCode& code = result.glyphs.at(static_cast<std::uint8_t>(character));
        return std::any_of(code.begin(), code.end(), [&](std::uint8_t column) { return ((column >> row) & 1) != 0; });
    };
    // Each of these capitals ends in flat strokes on the baseline, so a dot on row 0 would mean
    // that the glyph sits too low.
    for (char capital : std::string("ABEHKLMNTXZ")) {
        EXPECT_TRUE(litInRow(capital, 1)) << capital << " stands on row 1";
        EXPECT_FALSE(litInRow(capital, 0)) << capital;
    }
    for (char descender : std::string("gpqy"))
        EXPECT_TRUE(litInRow(descender, 0)) << descender << " reaches row 0";
}

TEST(FreeTypeFont, GlyphTooLargeIsRefusedByNameOrCut)
{
    const Bytes outline = Real(kOutline);
    try {
        Read(outline, 16);
        ADD_FAILURE() << "16 pixels were taken";
    } catch (const ConvertError& error) {
        // At 16 pixels the first character with dots, after the blank space, is already refused: 2
        // dots of width would fit, 11 rows do not fit into 8.
        EXPECT_THAT(error.what(), HasSubstr("font.bin: Die Glyphe für Zeichen 33 (U+0021 „!“) ist 2 × 11 Punkte"));
        EXPECT_THAT(error.what(), HasSubstr("Haken bei „Zu große Zeichen abschneiden“ (lum-table: --cut)."));
    }
    const FreeTypeFontResult cut = Read(outline, 16, true);
    // Cutting loses dots but no characters: as many come back as at 8 pixels, where nothing has to
    // be cut.
    EXPECT_EQ(cut.glyphs.size(), Read(outline).glyphs.size());
    EXPECT_NE(cut.glyphs.at('!'), CharacterCode{});
}

TEST(FreeTypeFont, SizesOutsideTheFontAreRefused)
{
    const Bytes bitmap = Real(k5x7);
    const Bytes outline = Real(kOutline);
    const struct {
        const Bytes& font;
        // Filled by position: pixel size, number of the fixed bitmap size if one is picked,
        // placement, and a flag that insists on the pixel size. Without the flag a request for 8
        // pixels takes the 7 pixel bitmaps, as Read does with this font; with it the same request
        // is refused.
        FontReadOptions options;
        const char* message;
    } cases[] = {
        {bitmap, {8, 1, {}}, "Die Bitmapgröße Nr. 1 gibt es nicht; die Schrift hat Nr. 0: 5 × 7."},
        {bitmap, {8, -1, {}}, "Nr. -1 gibt es nicht"},
        {outline, {8, 0, {}}, "Die Schrift hat keine festen Bitmapgrößen"},
        {outline, {0, std::nullopt, {}}, "Die Pixelgröße muss 1 bis 64 sein, nicht 0."},
        {outline, {65, std::nullopt, {}}, "nicht 65"},
        {bitmap,
         {8, std::nullopt, {}, true},
         "font.bin: Die Schrift hat keine Bitmaps von 8 Pixeln Höhe, nur 7 Pixel. Die Pixelgröße auf eine davon "
         "stellen (lum-table: --size)."},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { ReadFreeTypeFont(c.font, c.options, "font.bin"); },
                    ::testing::ThrowsMessage<ConvertError>(HasSubstr(c.message)));
    // Picking bitmap size 0 by number gives as many glyphs as leaving the choice to the reader.
    EXPECT_EQ(ReadFreeTypeFont(bitmap, {8, 0, {}}, "font.bin").glyphs.size(), Read(bitmap).glyphs.size());
    // The height asked for, or none asked: the strike is taken.
    EXPECT_EQ(ReadFreeTypeFont(bitmap, {7, std::nullopt, {}, true}, "font.bin").glyphs.size(),
              Read(bitmap).glyphs.size());
}

TEST(FreeTypeFont, DamagedBytesAreRefused)
{
    const Bytes outline = Real(kOutline);
    const Bytes pcf = Real(k5x7);
    // The first 300 bytes, used below, end inside the bitmap of "A", in its second row.
    const Bytes bdf = BytesOf(TinyBdf("ISO10646", "1", 0xC4));
    const struct {
        const char* what;
        Bytes bytes;
        // Damage to the packing and damage to the font are told apart: half a gzip file is
        // reported as a stream that ends too early, while a whole gzip file with text in it
        // unpacks and is then refused by FreeType.
        const char* message;
    } cases[] = {
        {"empty", {}, "Die Datei ist leer."},
        {"text", BytesOf("Keine Schrift, nur Text.\n"), "abgeschnitten oder beschädigt (FreeType-Fehler 0x55)"},
        {"TrueType cut", Bytes(outline.begin(), outline.begin() + 2000), "(FreeType-Fehler 0x"},
        {"BDF cut", Bytes(bdf.begin(), bdf.begin() + 300), "(FreeType-Fehler 0x"},
        {"gzip cut", Bytes(pcf.begin(), pcf.begin() + static_cast<std::ptrdiff_t>(pcf.size() / 2)),
         "enden mitten im Strom"},
        {"gzip of a text", Gzip(BytesOf("nur Text")), "(FreeType-Fehler 0x"},
        {"unknown format", Bytes(4096, 0x5A), "FreeType erkennt darin kein Schriftformat"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { Read(c.bytes); }, ::testing::ThrowsMessage<ConvertError>(
                                                ::testing::AllOf(HasSubstr("font.bin: "), HasSubstr(c.message))))
            << c.what;
}

} // namespace
} // namespace lum
