/*
 * Turns the header of an unpacked console font into sizes and offsets, and cuts single glyphs out
 * of the font with them. ReadPsfLayout tells the two formats apart by their first bytes, has
 * Psf1Layout or Psf2Layout check the fields of that format, and then checks for both that the
 * glyph data ends within the file. PsfGlyph checks nothing itself: it relies on a layout that
 * ReadPsfLayout made from the same bytes. Failures leave through Fail as a ConvertError whose text
 * starts with the file name.
 */
#include "convert/psf_layout.hpp"

#include "convert/convert_error.hpp"

#include <algorithm>
#include <string>

namespace lum {
namespace {

// PSF1 mode bits: 512 glyphs, a Unicode table, sequences in the table.
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1KnownModes = 0x07;
// Larger glyphs exist in no console font; the bound keeps the sizes in int.
constexpr std::uint32_t kLargestGlyphSide = 4096;

// Needs at + 3 to lie inside the bytes, so callers check the header size first. Each byte is
// widened to unsigned before its shift, because a byte of 0x80 or more shifted by 24 does not fit
// a signed int. The bytes 00 02 00 00 give 512.
std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
           | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The size is compared first, so a file shorter than the magic, even an empty one, is no match and
// is not read past its end.
bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

[[noreturn]] void Fail(std::string_view fileName, const std::string& what)
{
    throw ConvertError(std::string(fileName) + ": " + what);
}

PsfLayout Psf1Layout(std::span<const std::uint8_t> font, std::string_view fileName)
{
    if (font.size() < 4)
        Fail(fileName, "Der Kopf der PSF1-Schrift ist abgeschnitten (4 Bytes nötig, " + std::to_string(font.size())
                           + " vorhanden).");
    const std::uint8_t mode = font[2];
    // Mode 0x03 means 512 glyphs with a table; 0x08 has a bit outside the mask and is refused.
    if ((mode & ~kPsf1KnownModes) != 0)
        Fail(fileName, "Der Modus " + std::to_string(mode) + " im Kopf der PSF1-Schrift ist unbekannt.");
    PsfLayout layout;
    layout.version = 1;
    layout.glyphCount = (mode & kPsf1Has512) ? 512 : 256;
    layout.width = 8;
    // Can be 0 here; ReadPsfLayout refuses that afterwards. With one byte per row the height is
    // also the glyph length.
    layout.height = font[3];
    layout.bytesPerRow = 1;
    layout.bytesPerGlyph = font[3];
    layout.glyphsOffset = 4;
    layout.hasUnicodeTable = (mode & kPsf1HasTable) != 0;
    return layout;
}

PsfLayout Psf2Layout(std::span<const std::uint8_t> font, std::string_view fileName)
{
    if (font.size() < kPsf2HeaderSize)
        Fail(fileName, "Der Kopf der PSF2-Schrift ist abgeschnitten (32 Bytes nötig, " + std::to_string(font.size())
                           + " vorhanden).");
    const std::uint32_t version = LittleEndian32(font, 4);
    const std::uint32_t headerSize = LittleEndian32(font, 8);
    const std::uint32_t flags = LittleEndian32(font, 12);
    const std::uint32_t count = LittleEndian32(font, 16);
    const std::uint32_t charSize = LittleEndian32(font, 20);
    const std::uint32_t height = LittleEndian32(font, 24);
    const std::uint32_t width = LittleEndian32(font, 28);
    if (version != 0)
        Fail(fileName, "Die PSF2-Version " + std::to_string(version) + " ist unbekannt.");
    if (headerSize < kPsf2HeaderSize)
        Fail(fileName, "Die Kopfgröße " + std::to_string(headerSize) + " ist kleiner als die 32 Bytes des Kopfes.");
    // A header longer than 32 bytes is accepted; the glyphs then start where it says it ends.
    if (headerSize > font.size())
        Fail(fileName, "Die Kopfgröße " + std::to_string(headerSize) + " reicht über das Dateiende ("
                           + std::to_string(font.size()) + " Bytes).");
    if (width == 0 || height == 0 || width > kLargestGlyphSide || height > kLargestGlyphSide)
        Fail(fileName,
             "Die Glyphengröße " + std::to_string(width) + " × " + std::to_string(height) + " ist unmöglich.");
    // Rounds up to whole bytes: a glyph 12 wide and 24 high needs (12 + 7) / 8 = 2 bytes a row and
    // 48 in all, so a charSize of 36 is refused. PsfGlyph steps by both values, so they have to
    // agree.
    const std::uint64_t rowBytes = (std::uint64_t{width} + 7) / 8;
    if (charSize != rowBytes * height)
        Fail(fileName, "Die Glyphenlänge " + std::to_string(charSize) + " Bytes passt nicht zu " + std::to_string(width)
                           + " × " + std::to_string(height) + " Punkten (" + std::to_string(rowBytes * height)
                           + " Bytes).");
    PsfLayout layout;
    layout.version = 2;
    layout.glyphCount = count;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.bytesPerRow = static_cast<std::size_t>(rowBytes);
    layout.bytesPerGlyph = charSize;
    layout.glyphsOffset = headerSize;
    layout.hasUnicodeTable = (flags & kPsf2HasUnicodeTable) != 0;
    return layout;
}

} // namespace

PsfLayout ReadPsfLayout(std::span<const std::uint8_t> font, std::string_view fileName)
{
    PsfLayout layout;
    if (StartsWith(font, kPsf2Magic))
        layout = Psf2Layout(font, fileName);
    else if (StartsWith(font, kPsf1Magic))
        layout = Psf1Layout(font, fileName);
    else
        Fail(fileName, "Das ist keine PSF-Konsolenschrift (unbekannte Kennung am Dateianfang).");
    // Only a PSF2 header can give 0 here, as PSF1 has 256 or 512 glyphs. The height check after it
    // matters for PSF1 alone, because Psf2Layout has already refused 0.
    if (layout.glyphCount == 0)
        Fail(fileName, "Die Schrift enthält keine Glyphen (Anzahl 0).");
    if (layout.height == 0)
        Fail(fileName, "Die Glyphen der Schrift haben die Höhe 0.");
    // Both factors are below 2^32, so the product fits in 64 bits.
    const std::uint64_t glyphBytes = std::uint64_t{layout.glyphCount} * layout.bytesPerGlyph;
    // 512 glyphs of 16 bytes after a 4-byte header end at 4 + 8192 = 8196. An end equal to the
    // file size passes.
    const std::uint64_t end = layout.glyphsOffset + glyphBytes;
    if (end > font.size())
        Fail(fileName, "Die Glyphen sind abgeschnitten: " + std::to_string(layout.glyphCount) + " Glyphen zu je "
                           + std::to_string(layout.bytesPerGlyph) + " Bytes reichen bis Byte " + std::to_string(end)
                           + ", die Datei hat " + std::to_string(font.size()) + " Bytes.");
    layout.unicodeTableOffset = static_cast<std::size_t>(end);
    return layout;
}

GlyphBitmap PsfGlyph(std::span<const std::uint8_t> font, const PsfLayout& layout, std::size_t index)
{
    GlyphBitmap bitmap;
    bitmap.width = layout.width;
    bitmap.height = layout.height;
    bitmap.dots.resize(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height));
    const std::size_t start = layout.glyphsOffset + index * layout.bytesPerGlyph;
    std::size_t dot = 0;
    for (std::size_t row = 0; row < static_cast<std::size_t>(layout.height); ++row) {
        const std::size_t rowStart = start + row * layout.bytesPerRow;
        // Column 9 lies in the second byte of its row (9 / 8 = 1) at shift 7 - 1 = 6. Padding bits
        // right of the width are not visited.
        for (std::size_t column = 0; column < static_cast<std::size_t>(layout.width); ++column)
            bitmap.dots[dot++] = static_cast<std::uint8_t>((font[rowStart + column / 8] >> (7 - column % 8)) & 1);
    }
    return bitmap;
}

} // namespace lum
