/*
 * Reads a font from memory through FreeType and turns the glyphs of the 256 byte codes into dot
 * bitmaps. The font is opened first, unpacked if need be, then a size and a character map are
 * selected on its face; both are state of the face that the later lookups and glyph loads depend
 * on. Each code is then mapped to a glyph index, rendered, copied out of FreeType's slot and
 * handed to the placement step. Codes without a glyph are collected, while other failures end the
 * whole read with a ConvertError.
 */
#include "convert/freetype_font.hpp"

#include "convert/codecs/codec_implementations.hpp"

#include "common/cp1252.hpp"
#include "convert/convert_error.hpp"
#include "convert/freetype_error_text.hpp"
#include "convert/gzip_data.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace lum {
namespace {

// FreeType unpacks gzip itself only for PCF; unpacking here serves BDF too and bounds
// the size. The largest bitmap fonts (a BDF of all of Unicode) unpack to a few ten MB.
constexpr std::size_t kLargestUnpackedFont = 64 * 1024 * 1024;
// Keeps a bitmap's sizes well inside int; FreeType's own limits stay as they are.
constexpr unsigned kLargestGlyphSide = 4096;
// ChooseSize spells this limit out as "1 bis 64" in its message, so the two must change together.
constexpr int kLargestPixelSize = 64;
constexpr int kCodes = 256;

struct LibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using Face = std::unique_ptr<FT_FaceRec_, FaceDone>;

// Owns the FreeType library, the open face and the unpacked bytes. The order of the members
// matters: they are destroyed from the last to the first, so the face goes before the library it
// belongs to and before the bytes it reads. The file name is only a view, so the caller's string
// must outlive the object.
class FontFile {
public:
    FontFile(std::span<const std::uint8_t> bytes, std::string_view fileName) : fileName_(fileName)
    {
        if (bytes.empty())
            fail("Die Datei ist leer.");
        if (IsGzip(bytes)) {
            unpacked_ = Gunzip(bytes, kLargestUnpackedFont, fileName);
            bytes = unpacked_;
        }
        FT_Library library = nullptr;
        if (const FT_Error error = FT_Init_FreeType(&library))
            fail("FreeType lässt sich nicht starten: " + FreeTypeErrorText(error));
        // Handed over before the face is opened, so that a throw from fail() below still releases
        // the library.
        library_.reset(library);
        // The face reads from the bytes until it is done: the caller's bytes and the
        // unpacked copy both outlive it. Of a collection (.ttc) the first font is read.
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
        if (error)
            fail(FreeTypeErrorText(error));
        face_.reset(face);
    }

    FT_Face face() const { return face_.get(); }

    // Puts the file name before the message. Being noreturn, it lets callers go on without a
    // return after a failed check.
    [[noreturn]] void fail(const std::string& what) const { throw ConvertError(std::string(fileName_) + ": " + what); }

private:
    std::string_view fileName_;
    std::vector<std::uint8_t> unpacked_;
    Library library_;
    Face face_;
};

// Lists the strikes with the numbers a user can choose, such as "Nr. 0: 5 × 7, Nr. 1: 8 × 13".
std::string StrikeList(FT_Face face)
{
    std::string list;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size& size = face->available_sizes[i];
        list += (i ? ", " : "") + std::string("Nr. ") + std::to_string(i) + ": " + std::to_string(size.width) + " × "
                + std::to_string(size.height);
    }
    return list;
}

// On a tie the lower number stays, because only a strictly smaller distance replaces it: heights 7
// and 9 with pixelSize 8 are both 1 away and give strike 0. A font without strikes also gives 0,
// so callers must check num_fixed_sizes before using the result.
int NearestStrike(FT_Face face, int pixelSize)
{
    int nearest = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - pixelSize)
            < std::abs(face->available_sizes[nearest].height - pixelSize))
            nearest = i;
    return nearest;
}

// "7 Pixel", "12, 14 und 16 Pixel": the heights of the strikes.
std::string StrikeHeights(FT_Face face)
{
    std::string list;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        list += (i == 0                           ? ""
                 : i + 1 == face->num_fixed_sizes ? " und "
                                                  : ", ")
                + std::to_string(face->available_sizes[i].height);
    return list + " Pixel";
}

// Looking at the nearest strike alone is enough for the exact case: a strike of the wanted height
// has distance 0 and wins. With heights 7 and 13 and a wanted 10, the nearest is 7, which differs,
// so the font is refused. Needs at least one strike.
int BitmapStrike(const FontFile& font, const FontReadOptions& options)
{
    FT_Face face = font.face();
    const int nearest = NearestStrike(face, options.pixelSize);
    if (options.exactPixelSize && face->available_sizes[nearest].height != options.pixelSize)
        font.fail("Die Schrift hat keine Bitmaps von " + std::to_string(options.pixelSize) + " Pixeln Höhe, nur "
                  + StrikeHeights(face) + ". Die Pixelgröße auf eine davon stellen (lum-table: --size).");
    return nearest;
}

// An explicit strike wins even over outlines, outlines win over the font's own bitmaps, and the
// strike nearest to pixelSize comes last. The pixel size is checked in each case, even when a
// chosen strike leaves it unused; its message names no file because the fault lies in the option.
void ChooseSize(const FontFile& font, const FontReadOptions& options)
{
    FT_Face face = font.face();
    if (options.pixelSize < 1 || options.pixelSize > kLargestPixelSize)
        throw ConvertError("Die Pixelgröße muss 1 bis 64 sein, nicht " + std::to_string(options.pixelSize) + ".");
    if (options.strike && (*options.strike < 0 || *options.strike >= face->num_fixed_sizes))
        font.fail(face->num_fixed_sizes == 0 ? "Die Schrift hat keine festen Bitmapgrößen; Nr. "
                                                   + std::to_string(*options.strike) + " gibt es nicht."
                                             : "Die Bitmapgröße Nr. " + std::to_string(*options.strike)
                                                   + " gibt es nicht; die Schrift hat " + StrikeList(face) + ".");
    FT_Error error = 0;
    if (options.strike)
        error = FT_Select_Size(face, *options.strike);
    else if (FT_IS_SCALABLE(face))
        error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.pixelSize));
    else if (face->num_fixed_sizes > 0)
        error = FT_Select_Size(face, BitmapStrike(font, options));
    else
        font.fail("Die Schrift hat weder Umrisse noch Bitmaps.");
    if (error)
        font.fail(FreeTypeErrorText(error));
}

// Selects the Unicode character map; without one, the first map the font has, in its
// own codes (BDF and PCF fonts of other encodings get no Unicode map from FreeType).
bool SelectUnicodeMap(const FontFile& font)
{
    FT_Face face = font.face();
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0)
        return true;
    if (face->num_charmaps == 0 || FT_Set_Charmap(face, face->charmaps[0]) != 0)
        font.fail("Die Schrift ordnet ihren Glyphen keine Zeichen zu.");
    return false;
}

// Index 0 is FreeType's answer for a missing glyph. The symbol retry can only happen when no
// Unicode map was selected, so the code is then a byte: 0x41 is tried again as 0xF041.
FT_UInt GlyphIndex(FT_Face face, FT_ULong code)
{
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Symbol fonts put their characters at F000 plus the code.
    if (index == 0 && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
        index = FT_Get_Char_Index(face, 0xF000 | code);
    return index;
}

// Copies the glyph into one byte per dot, top row first. The copy is needed because the slot
// belongs to the face and the next load overwrites it.
GlyphBitmap RenderedGlyph(const FontFile& font, FT_UInt index, const GlyphIdentity& identity)
{
    FT_Face face = font.face();
    // These flags turn outlines into one-bit images, but a strike stored in grey may still arrive
    // as grey, so both pixel modes are handled below.
    if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
        font.fail("Die Glyphe für " + GlyphLabel(identity) + " lässt sich nicht laden: " + FreeTypeErrorText(error));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& source = slot->bitmap;
    const bool mono = source.pixel_mode == FT_PIXEL_MODE_MONO;
    const bool gray = source.pixel_mode == FT_PIXEL_MODE_GRAY;
    // A glyph without dots, such as a space, is valid whatever its pixel mode. If just one side is
    // zero, both are set to zero below, while the bearings are still kept.
    const bool empty = source.width == 0 || source.rows == 0;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || (!empty && !mono && !gray))
        font.fail("Die Glyphe für " + GlyphLabel(identity) + " lässt sich nicht als Schwarzweißbild zeichnen.");
    // Must come before the casts to int and the allocation, which it holds to 4096 × 4096 dots.
    if (source.width > kLargestGlyphSide || source.rows > kLargestGlyphSide)
        font.fail("Die Glyphe für " + GlyphLabel(identity) + " ist mit " + std::to_string(source.width) + " × "
                  + std::to_string(source.rows) + " Punkten viel zu groß.");
    GlyphBitmap bitmap;
    bitmap.width = empty ? 0 : static_cast<int>(source.width);
    bitmap.height = empty ? 0 : static_cast<int>(source.rows);
    bitmap.rowsAboveBaseline = slot->bitmap_top;
    bitmap.leftBearing = slot->bitmap_left;
    bitmap.dots.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    // A BDF glyph may give its size but no bitmap: FreeType then has no buffer.
    if (source.buffer == nullptr)
        return bitmap;
    // The pitch is negative for bitmaps stored bottom row first.
    const auto pitch = static_cast<std::ptrdiff_t>(source.pitch);
    // With a negative pitch the top row lies last in the buffer: pitch -2 and 7 rows put it at
    // buffer + 12, and adding the pitch for each row walks back to the buffer's start.
    const std::uint8_t* top = source.pitch >= 0 ? source.buffer : source.buffer - pitch * (bitmap.height - 1);
    // A grey strike counts a dot lit from half its full value on.
    const unsigned halfGray = (source.num_grays + 1u) / 2u;
    std::size_t dot = 0;
    for (int row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* line = top + pitch * row;
        for (int column = 0; column < bitmap.width; ++column) {
            const auto at = static_cast<std::size_t>(column);
            // Mono rows hold eight dots per byte, the leftmost in the highest bit: column 10 is
            // bit 5 of byte 1. Grey rows hold one byte per dot.
            const bool lit = mono ? ((line[at / 8] >> (7 - at % 8)) & 1u) != 0 : line[at] >= halfGray;
            bitmap.dots[dot++] = lit ? 1 : 0;
        }
    }
    return bitmap;
}

} // namespace

// The size has to be set before a glyph is loaded and the map before a code is looked up, so both
// steps precede the loop.
FreeTypeFontResult codecs::ReadFreeTypeFont(std::span<const std::uint8_t> bytes, const FontReadOptions& options,
                                            std::string_view fileName)
{
    const FontFile font(bytes, fileName);
    ChooseSize(font, options);
    FreeTypeFontResult result;
    const bool byUnicode = SelectUnicodeMap(font);
    result.byFontCodes = !byUnicode;
    for (int code = 0; code < kCodes; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        const char32_t codePoint = Cp1252ToCodePoint(byte);
        // With a Unicode map, code 0x80 is looked up as U+20AC, the euro sign; without one, the
        // byte itself is the font's code.
        const FT_UInt index = GlyphIndex(font.face(), byUnicode ? codePoint : byte);
        // Not an error: the code is only noted, and because the loop counts upwards the list comes
        // out ascending.
        if (index == 0) {
            result.codesWithoutGlyph.push_back(byte);
            continue;
        }
        // Without a Unicode map the character behind a code is unknown, so the identity carries
        // none.
        const GlyphIdentity identity{fileName, code, byUnicode ? std::optional<char32_t>(codePoint) : std::nullopt};
        result.glyphs[byte] = PlaceGlyph(RenderedGlyph(font, index, identity), options.placement, identity);
    }
    return result;
}

} // namespace lum
