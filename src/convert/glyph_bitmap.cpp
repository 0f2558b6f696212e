/*
 * Turns one monochrome font bitmap into the eight column bytes of a character cell, bit 0 being
 * the bottom dot. PlaceGlyph checks its input first, copies an exact 8 x 8 bitmap unchanged, and
 * otherwise measures the lit dots, derives a position from baseline and bearing, and corrects that
 * position separately for each axis before setting bits. Only lit dots count for the correction,
 * so blank margins of a bitmap may fall outside the cell. No state survives a call.
 */
#include "convert/glyph_bitmap.hpp"

#include "common/utf8.hpp"
#include "convert/convert_error.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace lum {
namespace {

constexpr int kCell = 8;
// Bearings and heights beyond this put every dot far outside the cell; bounding them
// keeps the arithmetic clear of overflow.
constexpr int kFarOutside = 1 << 16;

bool IsShownCharacter(char32_t cp) { return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F); }

// The rectangle of lit dots; empty for a blank glyph.
struct InkBox {
    int left = kCell, right = -1, top = kCell, bottom = -1;
    bool empty() const { return right < left; }
};

InkBox InkOf(const GlyphBitmap& bitmap)
{
    // Starts inside out, so the first lit dot sets all four edges. Without one, right stays -1 and
    // left stays at the width, which is what empty() detects, even for width 0.
    InkBox ink{bitmap.width, -1, bitmap.height, -1};
    for (int row = 0; row < bitmap.height; ++row)
        for (int column = 0; column < bitmap.width; ++column)
            if (bitmap.isLit(column, row)) {
                ink.left = std::min(ink.left, column);
                ink.right = std::max(ink.right, column);
                ink.top = std::min(ink.top, row);
                ink.bottom = std::max(ink.bottom, row);
            }
    return ink;
}

// The shift that brings [first, last] into [0, 7] when it is no longer than the cell.
int InwardShift(int first, int last)
{
    // With at most eight places between the ends, curing one edge cannot push the other out: -2
    // ... 3 shifts by 2 to 0 ... 5, and 4 ... 9 shifts by -2 to 2 ... 7. A longer span stays where
    // the baseline or bearing put it.
    if (last - first >= kCell)
        return 0;
    if (first < 0)
        return -first;
    if (last >= kCell)
        return kCell - 1 - last;
    return 0;
}

void CheckPlacement(const GlyphPlacement& placement)
{
    if (placement.baselineRow < 0 || placement.baselineRow >= kCell)
        throw ConvertError("Die Grundlinie muss in Zeile 0 bis 7 liegen, nicht in Zeile "
                           + std::to_string(placement.baselineRow) + ".");
    if (placement.columnOffset < 0 || placement.columnOffset >= kCell)
        throw ConvertError("Der Spaltenversatz muss 0 bis 7 sein, nicht " + std::to_string(placement.columnOffset)
                           + ".");
}

CharacterCode WholeCell(const GlyphBitmap& bitmap)
{
    // Bitmap rows run downwards but bits run upwards, so row 0 becomes bit 7 and row 7 becomes bit
    // 0.
    CharacterCode code{};
    for (int row = 0; row < kCell; ++row)
        for (int column = 0; column < kCell; ++column)
            if (bitmap.isLit(column, row))
                code[static_cast<std::size_t>(column)] |= static_cast<std::uint8_t>(1u << (kCell - 1 - row));
    return code;
}

} // namespace

std::string GlyphLabel(const GlyphIdentity& glyph)
{
    std::string label = "Zeichen " + std::to_string(glyph.character);
    if (glyph.codePoint) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(*glyph.codePoint));
        label += " (";
        label += hex;
        // Control characters (below U+0020 and U+007F to U+009F) appear by number only, since
        // quoting them would put them raw into the message.
        if (IsShownCharacter(*glyph.codePoint)) {
            label += " „";
            AppendUtf8(label, *glyph.codePoint);
            label += "“";
        }
        label += ")";
    }
    return label;
}

CharacterCode PlaceGlyph(const GlyphBitmap& bitmap, const GlyphPlacement& placement, const GlyphIdentity& glyph)
{
    CheckPlacement(placement);
    // The signs are tested before the casts, which would turn a negative size into a huge one.
    // isLit indexes without a check and relies on this test.
    if (bitmap.width < 0 || bitmap.height < 0
        || bitmap.dots.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
        throw std::invalid_argument("PlaceGlyph: Die Punkte passen nicht zur Größe der Bitmap.");
    if (bitmap.width == kCell && bitmap.height == kCell)
        return WholeCell(bitmap);
    if ((bitmap.width > kCell || bitmap.height > kCell) && !placement.cutOversized)
        throw ConvertError(std::string(glyph.fileName) + ": Die Glyphe für " + GlyphLabel(glyph) + " ist "
                           + std::to_string(bitmap.width) + " × " + std::to_string(bitmap.height)
                           + " Punkte groß und passt nicht in 8 × 8 Punkte. Abgeschnitten übernehmen: "
                             "Haken bei „Zu große Zeichen abschneiden“ (lum-table: --cut).");
    const InkBox ink = InkOf(bitmap);
    if (ink.empty())
        return CharacterCode{};

    // Where the bitmap's first column and top row land; rows count from the bottom.
    int left = placement.columnOffset + std::clamp(bitmap.leftBearing, -kFarOutside, kFarOutside);
    // The cell row of the bitmap's top row. With baselineRow 1 and 7 rows above the baseline it is
    // 1 + 7 - 1 = 7, so bitmap row 6 stands on cell row 1.
    int top = bitmap.rowsAboveBaseline
                  ? placement.baselineRow + std::clamp(*bitmap.rowsAboveBaseline, -kFarOutside, kFarOutside) - 1
                  : bitmap.height - 1;
    left += InwardShift(left + ink.left, left + ink.right);
    // Cell rows fall as bitmap rows rise, so the lowest lit dot is at top - ink.bottom and comes
    // first.
    top += InwardShift(top - ink.bottom, top - ink.top);

    CharacterCode code{};
    for (int row = ink.top; row <= ink.bottom; ++row)
        for (int column = ink.left; column <= ink.right; ++column) {
            const int cellColumn = left + column;
            const int cellRow = top - row;
            // Dots fall outside only when the ink is longer than eight in some direction. The test
            // drops them and also keeps the shift below within 0 ... 7.
            if (bitmap.isLit(column, row) && cellColumn >= 0 && cellColumn < kCell && cellRow >= 0 && cellRow < kCell)
                code[static_cast<std::size_t>(cellColumn)] |= static_cast<std::uint8_t>(1u << cellRow);
        }
    return code;
}

} // namespace lum
