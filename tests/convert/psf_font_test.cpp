/*
 * Builds console fonts in memory, byte by byte, and checks how ReadPsfFont turns them into glyphs
 * by character code and how WritePsf2 turns such a table back into a file. Pictures drawn as text
 * pass through AppendRows into Psf1 or Psf2, which add the header and the Unicode table; Read
 * hands the bytes to the reader, and the glyphs it finds are compared as pictures again. The
 * damage test spoils fonts made this way, so it depends on the exact byte offsets the builders
 * produce. Two tests use a console font installed on the system instead.
 */
#include "convert/psf_font.hpp"

#include "common/utf8.hpp"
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
using test::CodeOf;
using test::DotPicture;
using test::FileBytes;
using test::Gzip;
using test::PictureOf;
using ::testing::HasSubstr;

// The round trip test fails, and does not skip, when this file yields no bytes, so a machine
// without the package shows up in the results.
const char* const kRealFont = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";

// A glyph's Unicode entry: strings of one character stand alone, longer ones are sequences.
using Entry = std::vector<std::u32string>;

// clang-format off
const DotPicture kBox = {"########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########"};
const DotPicture kUmlautA = {".#...#..", "........", "..###...", ".#...#..", ".#####..", ".#...#..", ".#...#..", "........"};
const DotPicture kEuro = {"...###..", "..#...#.", "#####...", "..#.....", "#####...", "..#...#.", "...###..", "........"};
const DotPicture kCorner = {"#.......", "........", "........", "........", "........", "........", "........", "......##"};
// clang-format on

// The test font: a box for U+2500 (not in Windows-1252), "Ä", "€" (also claiming "Ä"
// again) and a corner known only as the sequence A + combining diaeresis.
const std::vector<DotPicture> kPictures = {kBox, kUmlautA, kEuro, kCorner};
// Entry g describes picture g, so both lists must stay in step. Tests rely on the positions: the
// umlaut is glyph 1, and glyph 2 claims its character again to show which claim holds.
const std::vector<Entry> kEntries = {{U"\u2500"}, {U"Ä"}, {U"€", U"Ä"}, {U"A\u0308"}};

// Packs the eight dots of a row into one byte, the leftmost dot in the highest bit: ".#...#.."
// gives 0x40 | 0x04 = 0x44. The shift binds tighter than the OR, so only 0x80 is moved. Rows go
// out from top to bottom.
void AppendRows(Bytes& out, const DotPicture& picture)
{
    for (std::string_view row : picture) {
        std::uint8_t byte = 0;
        for (std::size_t column = 0; column < 8; ++column)
            if (row[column] == '#')
                byte = static_cast<std::uint8_t>(byte | 0x80u >> column);
        out.push_back(byte);
    }
}

// Lowest byte first whatever the host's byte order: 32 becomes 20 00 00 00.
void Append32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Keeps only the low 16 bits, so a PSF1 entry built here can name characters up to U+FFFF. U+2500
// goes out as 00 25.
void Append16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// PSF1 holds 256 (or 512) glyphs: the pictures, then blank glyphs without entries.
Bytes Psf1(std::uint8_t mode, const std::vector<DotPicture>& pictures, const std::vector<Entry>& entries)
{
    // Bit 0 of the mode doubles the glyph count and bit 1 adds the Unicode table; other bits just
    // go into the header. Mode 0x03 thus gives 512 glyphs with a table, 0x06 gives 256 with one.
    const std::size_t count = (mode & 1) ? 512 : 256;
    Bytes out = {0x36, 0x04, mode, 8};
    // clang-format off
    for (std::size_t g = 0; g < count; ++g)
        AppendRows(out, g < pictures.size() ? pictures[g] : DotPicture{"........", "........", "........", "........",
                                                                       "........", "........", "........", "........"});
    // clang-format on
    if (mode & 2)
        for (std::size_t g = 0; g < count; ++g) {
            // A glyph beyond the given entries still gets its closing FFFF. The table carries no
            // glyph numbers, so an entry belongs to a glyph only by its position.
            for (const auto& item : g < entries.size() ? entries[g] : Entry{}) {
                // FFFE opens a sequence: A with the combining diaeresis becomes the units FFFE
                // 0041 0308, which must not be read as two characters standing alone.
                if (item.size() > 1)
                    Append16(out, 0xFFFE);
                for (char32_t cp : item)
                    Append16(out, cp);
            }
            Append16(out, 0xFFFF);
        }
    return out;
}

// Magic and seven fields make 4 + 7 × 4 = 32 bytes: version at offset 4, header size at 8, flags
// at 12, glyph count at 16, glyph length at 20, height at 24 and width at 28. The damage test
// patches fields by these offsets. Rows are rounded up to whole bytes, so a glyph of 10 × 8 dots
// has 8 × 2 = 16 bytes.
Bytes Psf2Header(std::uint32_t flags, std::uint32_t count, std::uint32_t width, std::uint32_t height,
                 std::uint32_t headerSize = 32)
{
    Bytes out = {0x72, 0xB5, 0x4A, 0x86};
    for (std::uint32_t field : {0u, headerSize, flags, count, height * ((width + 7) / 8), height, width})
        Append32(out, field);
    out.resize(headerSize);
    return out;
}

Bytes Psf2(const std::vector<DotPicture>& pictures, const std::vector<Entry>& entries)
{
    // The presence of entries sets flag 1, so an empty list makes a font without a table. Nothing
    // is padded as in Psf1: the glyph count is the number of pictures, and a table needs one entry
    // for each of them.
    Bytes out = Psf2Header(entries.empty() ? 0 : 1, static_cast<std::uint32_t>(pictures.size()), 8, 8);
    for (const auto& picture : pictures)
        AppendRows(out, picture);
    for (const auto& entry : entries) {
        for (const auto& item : entry) {
            std::string utf8;
            for (char32_t cp : item)
                AppendUtf8(utf8, cp);
            // FE and FF never occur in UTF-8, so they can mark the start of a sequence and the end
            // of an entry among the encoded characters.
            if (item.size() > 1)
                out.push_back(0xFE);
            out.insert(out.end(), utf8.begin(), utf8.end());
        }
        out.push_back(0xFF);
    }
    return out;
}

// Fixes the mapping on every call; the test of the reader's own choice calls ReadPsfFont directly.
// The name passed here is the one the refusals are expected to quote.
FontReadResult Read(const Bytes& bytes, PsfMapping mapping, bool cut = false)
{
    PsfReadOptions options;
    options.mapping = mapping;
    options.placement.cutOversized = cut;
    return ReadPsfFont(bytes, options, "test.psf");
}

// Both ends are included. The counter is an int because a byte would wrap from 255 to 0 and never
// pass a last code of 255.
std::vector<std::uint8_t> CodesFrom(int first, int last)
{
    std::vector<std::uint8_t> codes;
    for (int code = first; code <= last; ++code)
        codes.push_back(static_cast<std::uint8_t>(code));
    return codes;
}

// A PSF1 font fills all 256 codes, since its padding glyphs count as glyphs even though they are
// blank. The PSF2 font has four, so codes 4 to 255 must be reported as missing: 256 - 252 = 4
// glyphs.
TEST(PsfFont, ReadsGlyphsByNumberFromEveryKindOfFile)
{
    const struct {
        const char* what;
        Bytes bytes;
        std::vector<std::uint8_t> without;
    } fonts[] = {
        {"PSF1", Psf1(0x02, kPictures, kEntries), {}},
        {"PSF1 without Unicode table", Psf1(0x00, kPictures, {}), {}},
        {"PSF2 of four glyphs", Psf2(kPictures, kEntries), CodesFrom(4, 255)},
        {"PSF2 in gzip", Gzip(Psf2(kPictures, kEntries)), CodesFrom(4, 255)},
    };
    for (const auto& font : fonts) {
        const FontReadResult result = Read(font.bytes, PsfMapping::GlyphNumber);
        ASSERT_EQ(result.glyphs.size(), 256 - font.without.size()) << font.what;
        for (std::size_t g = 0; g < kPictures.size(); ++g)
            EXPECT_EQ(PictureOf(result.glyphs.at(static_cast<std::uint8_t>(g))), PictureOf(CodeOf(kPictures[g])))
                << font.what << ", glyph " << g;
        EXPECT_EQ(result.codesWithoutGlyph, font.without) << font.what;
    }
}

// Of the four glyphs only two land on a code: the umlaut at 0xC4 and the euro at 0x80. The
// remaining 256 - 2 = 254 codes are reported as missing.
TEST(PsfFont, UnicodeTablePutsEachGlyphAtItsWindows1252Code)
{
    for (const Bytes& bytes : {Psf1(0x06, kPictures, kEntries), Psf2(kPictures, kEntries)}) {
        const FontReadResult result = Read(bytes, PsfMapping::UnicodeTable);
        ASSERT_EQ(result.glyphs.size(), 2u);
        EXPECT_EQ(PictureOf(result.glyphs.at(0xC4)), PictureOf(CodeOf(kUmlautA))) << "the first glyph for Ä wins";
        EXPECT_EQ(PictureOf(result.glyphs.at(0x80)), PictureOf(CodeOf(kEuro)));
        // "A" is only in a sequence, the box has no Windows-1252 code.
        EXPECT_EQ(result.codesWithoutGlyph.size(), 254u);
        // The binary search needs the list of missing codes in ascending order, so this line
        // relies on that order too.
        EXPECT_TRUE(std::binary_search(result.codesWithoutGlyph.begin(), result.codesWithoutGlyph.end(), 'A'));
    }
}

// Empty options leave the mapping open, and the result tells which one was used. The umlaut is
// glyph 1, so it lands at code 1 by number but at 0xC4 through the table.
TEST(PsfFont, WithoutAChoiceTheUnicodeTableDecidesWhenTheFontHasOne)
{
    const struct {
        const char* what;
        Bytes bytes;
        PsfMapping used;
        std::uint8_t umlautA; // where the glyph drawn as "Ä" lands
    } fonts[] = {
        {"PSF2 with table", Psf2(kPictures, kEntries), PsfMapping::UnicodeTable, 0xC4},
        {"PSF1 with table", Psf1(0x02, kPictures, kEntries), PsfMapping::UnicodeTable, 0xC4},
        {"PSF2 without table", Psf2(kPictures, {}), PsfMapping::GlyphNumber, 1},
    };
    for (const auto& font : fonts) {
        const PsfFontResult result = ReadPsfFont(font.bytes, {}, "test.psf");
        EXPECT_EQ(result.mapping, font.used) << font.what;
        EXPECT_EQ(PictureOf(result.glyphs.at(font.umlautA)), PictureOf(CodeOf(kUmlautA))) << font.what;
    }
}

TEST(PsfFont, Of512GlyphsTheFirst256GoByNumberAndAllByUnicode)
{
    // clang-format off
    std::vector<DotPicture> pictures(512, DotPicture{"........", "........", "........", "........", "........",
                                                     "........", "........", "........"});
    // clang-format on
    std::fill(pictures.begin() + 256, pictures.end(), kBox);
    // The corner at 0 and the blank at 255 differ from the boxes in the upper half. If glyphs 256
    // to 511 wrapped round onto codes 0 to 255, boxes would appear at both places.
    pictures[0] = kCorner;
    std::vector<Entry> entries(512);
    // Glyph 300 is out of reach by number, yet its entry must bring its box to code 0xC4.
    entries[300] = {U"Ä"};
    const Bytes font = Psf1(0x03, pictures, entries);

    const FontReadResult byNumber = Read(font, PsfMapping::GlyphNumber);
    ASSERT_EQ(byNumber.glyphs.size(), 256u);
    EXPECT_EQ(PictureOf(byNumber.glyphs.at(0)), PictureOf(CodeOf(kCorner)));
    EXPECT_EQ(byNumber.glyphs.at(255), CharacterCode{});
    EXPECT_EQ(PictureOf(Read(font, PsfMapping::UnicodeTable).glyphs.at(0xC4)), PictureOf(CodeOf(kBox)));
}

TEST(PsfFont, GlyphsOtherThan8x8GoThroughThePlacement)
{
    // Six by six: a cell without baseline, standing on row 0 from column 1.
    Bytes small = Psf2Header(0, 1, 6, 6);
    // The top row 0x84 has dots in columns 0 and 5, which move to 1 and 6. Six rows standing on
    // the bottom line leave two empty lines above.
    small.insert(small.end(), {0x84, 0x00, 0x00, 0x00, 0x00, 0xFC});
    // clang-format off
    EXPECT_EQ(PictureOf(Read(small, PsfMapping::GlyphNumber).glyphs.at(0)),
              PictureOf(CodeOf({"........", "........", ".#....#.", "........", "........", "........", "........",
                                ".######."})));
    // clang-format on

    // Ten wide takes two bytes a row: refused by name, or cut on request.
    Bytes wide = Psf2Header(0, 1, 10, 8);
    for (int row = 0; row < 8; ++row)
        wide.insert(wide.end(), {0xC0, 0x40}); // columns 0, 1 and 9
    // Without the cut option the glyph must be refused. With it, columns 0 and 1 appear at 1 and
    // 2, and column 9 is lost.
    try {
        Read(wide, PsfMapping::GlyphNumber);
        ADD_FAILURE() << "a glyph ten dots wide was taken";
    } catch (const ConvertError& error) {
        EXPECT_THAT(error.what(), HasSubstr("test.psf: Die Glyphe für Zeichen 0 ist 10 × 8 Punkte groß"));
    }
    // clang-format off
    EXPECT_EQ(PictureOf(Read(wide, PsfMapping::GlyphNumber, true).glyphs.at(0)),
              PictureOf(CodeOf({".##.....", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....",
                                ".##....."})));
    // clang-format on
}

// The first reading may lack codes, but WritePsf2 always writes 256 glyphs and fills the gaps with
// blanks. The second reading therefore has a glyph for every code, and a code missing before must
// come back as an empty one.
TEST(PsfFont, RealConsoleFontSurvivesWritingAndReadingAgain)
{
    const Bytes real = FileBytes(kRealFont);
    ASSERT_FALSE(real.empty()) << kRealFont << " is missing (package console-setup-linux)";
    for (PsfMapping mapping : {PsfMapping::GlyphNumber, PsfMapping::UnicodeTable}) {
        const FontReadResult first = Read(real, mapping);
        const FontReadResult again = Read(WritePsf2(first.glyphs, {}), mapping);
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<std::uint8_t>(code);
            const bool had = first.glyphs.count(byte) != 0;
            EXPECT_EQ(again.glyphs.at(byte), had ? first.glyphs.at(byte) : CharacterCode{}) << code;
        }
    }
}

TEST(PsfFont, RealConsoleFontPutsItsUmlautAAt0xC4)
{
    const FontReadResult result = Read(FileBytes(kRealFont), PsfMapping::UnicodeTable);
    // clang-format off
    EXPECT_EQ(PictureOf(result.glyphs.at(0xC4)),
              PictureOf(CodeOf({"##...##.", "..###...", ".##.##..", "##...##.", "#######.", "##...##.", "##...##.",
                                "........"})));
    // clang-format on
    // No glyph: the control characters (their Unicode characters are in no console font's
    // table), and "…†‡ˆ‰", which this font lacks.
    std::vector<std::uint8_t> without = CodesFrom(0x00, 0x1F);
    // Appended in ascending order after the control range, because the comparison covers the order
    // as well: 32 + 11 = 43 codes without a glyph.
    without.insert(without.end(), {0x7F, 0x81, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8D, 0x8F, 0x90, 0x9D});
    EXPECT_EQ(result.codesWithoutGlyph, without);
}

TEST(PsfFont, WritesAn8x8Psf2WithWindows1252Unicode)
{
    GlyphTable table;
    table[0x80] = CodeOf(kEuro);
    table[0x01] = CharacterCode{0x01, 0, 0, 0, 0, 0, 0, 0x80}; // bottom left and top right dot
    const Bytes font = WritePsf2(table, {});
    // The table: 128 characters of one UTF-8 byte, 111 of two, 17 of three, 256 ends.
    ASSERT_EQ(font.size(), 32u + 256 * 8 + 128 + 111 * 2 + 17 * 3 + 256);

    Bytes header(font.begin(), font.begin() + 32);
    EXPECT_EQ(header, Psf2Header(1, 256, 8, 8));
    // The table stores columns from the left with bit 0 at the bottom, the file stores rows from
    // the top with bit 7 at the left. The top right dot becomes 0x01 in the first row and the
    // bottom left one 0x80 in the last, so the bytes come out in the same order here.
    const Bytes glyph1(font.begin() + 32 + 8, font.begin() + 32 + 16);
    EXPECT_EQ(glyph1, (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_TRUE(std::all_of(font.begin() + 32 + 16, font.begin() + 32 + 0x80 * 8, [](auto b) { return b == 0; }))
        << "missing characters are blank";

    // Entries: "\0" for glyph 0, ..., "€" for glyph 0x80, each closed by FF.
    const Bytes table0(font.begin() + 32 + 2048, font.begin() + 32 + 2048 + 4);
    EXPECT_EQ(table0, (Bytes{0x00, 0xFF, 0x01, 0xFF}));
    // Built from iterators because the table begins with a zero byte, which would end a C string
    // at once. The bytes sought are the entries of 0x7F, 0x80 and 0x81; the last, undefined in
    // Windows-1252, is written as U+0081.
    const std::string text(font.begin() + 32 + 2048, font.end());
    EXPECT_THAT(text, HasSubstr("\xFF\x7F\xFF\xE2\x82\xAC\xFF\xC2\x81\xFF"));

    const Bytes plain = WritePsf2(table, PsfWriteOptions{false});
    EXPECT_EQ(plain.size(), 32u + 256 * 8);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 32), Psf2Header(0, 256, 8, 8));
}

Bytes Cut(const Bytes& bytes, std::size_t size)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

// Overwrites four bytes, lowest first, in a copy, so the caller's font stays intact for the next
// case. On a PSF1 font at offset 0 this covers the whole header: 0x00020436 keeps the magic 36 04
// and sets mode 2 and height 0.
Bytes WithField(Bytes bytes, std::size_t at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
    return bytes;
}

TEST(PsfFont, DamagedFontsAreRefusedSayingWhere)
{
    const Bytes psf1 = Psf1(0x02, kPictures, kEntries);
    const Bytes psf2 = Psf2(kPictures, kEntries);
    // Header and four glyphs end at 32 + 4 × 8 = 64, where the Unicode table starts. Its first
    // character begins there, which is why the UTF-8 message names byte 64.
    const std::size_t psf2Glyphs = 32 + 4 * 8;
    Bytes badUtf8 = psf2;
    badUtf8[psf2Glyphs + 1] = 0x41; // "\u2500" (E2 94 80) loses its continuation
    const Bytes bomb = Gzip(Bytes(8 * 1024 * 1024, 0));
    const Bytes gz = Gzip(psf2);
    Bytes damagedGz = gz;
    // Spares the first 10 bytes and the last 8, gzip's fixed header and its trailer, so the data
    // is still recognised as gzip and fails while being unpacked.
    for (std::size_t i = 10; i < damagedGz.size() - 8; ++i)
        damagedGz[i] = static_cast<std::uint8_t>(0xA5 ^ i);

    // Most rows read by glyph number, even those with a broken Unicode table: the table is checked
    // although the mapping doesn't use it. For width 0 the glyph length is set to 0 as well, so
    // that the two agree and the size itself is what gets refused.
    const struct {
        const char* what;
        Bytes bytes;
        const char* message;
        PsfMapping mapping = PsfMapping::GlyphNumber;
    } cases[] = {
        {"empty", {}, "keine PSF-Konsolenschrift"},
        {"wrong magic", {'P', 'S', 'F', '2', 0, 0, 0, 0}, "keine PSF-Konsolenschrift"},
        {"PSF1 header cut", {0x36, 0x04, 0x02}, "Kopf der PSF1-Schrift ist abgeschnitten"},
        {"PSF2 header cut", Cut(psf2, 20), "Kopf der PSF2-Schrift ist abgeschnitten (32 Bytes nötig, 20 vorhanden)"},
        {"PSF1 unknown mode", WithField(psf1, 0, 0x08080436), "Modus 8"},
        {"PSF1 height 0", WithField(psf1, 0, 0x00020436), "Höhe 0"},
        {"PSF2 unknown version", WithField(psf2, 4, 7), "PSF2-Version 7"},
        {"glyph count 0", WithField(psf2, 16, 0), "keine Glyphen (Anzahl 0)"},
        {"header size beyond the file", WithField(psf2, 8, 5000), "Kopfgröße 5000 reicht über das Dateiende"},
        {"header size below 32", WithField(psf2, 8, 16), "Kopfgröße 16"},
        {"glyph length wrong for the size", WithField(psf2, 20, 9), "Glyphenlänge 9 Bytes passt nicht zu 8 × 8"},
        {"glyph width 0", WithField(WithField(psf2, 28, 0), 20, 0), "Glyphengröße 0 × 8"},
        {"glyph count beyond the file", WithField(psf2, 16, 1000000), "Glyphen sind abgeschnitten: 1000000 Glyphen"},
        {"PSF1 glyphs cut", Cut(psf1, 1000), "Glyphen sind abgeschnitten"},
        {"PSF1 Unicode table cut", Cut(psf1, psf1.size() - 3),
         "Unicode-Tabelle ist abgeschnitten: Der Eintrag von Glyphe 254"},
        {"PSF2 Unicode table cut", Cut(psf2, psf2.size() - 1),
         "Unicode-Tabelle ist abgeschnitten: Der Eintrag von Glyphe 3"},
        {"PSF2 Unicode table missing", Cut(psf2, psf2Glyphs), "Eintrag von Glyphe 0"},
        {"malformed UTF-8", badUtf8, "bei Glyphe 0 ungültiges UTF-8 (Byte 64)"},
        {"Unicode mapping without table", Psf1(0x00, kPictures, {}), "keine Unicode-Tabelle", PsfMapping::UnicodeTable},
        {"gzip unpacking to 8 MB", bomb, "größer als 4194304 Bytes"},
        {"gzip cut short", Cut(gz, gz.size() / 2), "enden mitten im Strom"},
        {"gzip damaged", damagedGz, "beschädigt"},
    };
    // Each refusal must name the file as well as the reason; a font that is read without an
    // exception counts as a failure.
    for (const auto& c : cases) {
        try {
            Read(c.bytes, c.mapping);
            ADD_FAILURE() << c.what << " was read";
        } catch (const ConvertError& error) {
            EXPECT_THAT(error.what(), HasSubstr("test.psf: ")) << c.what;
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
        }
    }
}

} // namespace
} // namespace lum
