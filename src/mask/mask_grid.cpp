#include "mask/mask_grid.hpp"

#include "common/hex_text.hpp"

namespace lum {

MaskGrid::MaskGrid() : codeTexts_{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"} {}

bool MaskGrid::dot(int c, int r) const { return isLit(DotIndex::at(c, r)); }
void MaskGrid::setDot(int c, int r, bool lit) { setLit(DotIndex::at(c, r), lit); }

MaskGrid::Line MaskGrid::column(int c) const
{
    Line line{};
    for (int i = 0; i < 8; ++i)
        line[static_cast<std::size_t>(i)] = dot(c, i);
    return line;
}

MaskGrid::Line MaskGrid::row(int r) const
{
    Line line{};
    for (int i = 0; i < 8; ++i)
        line[static_cast<std::size_t>(i)] = dot(i, r);
    return line;
}

void MaskGrid::setColumn(int c, const Line& line)
{
    for (int i = 0; i < 8; ++i)
        setDot(c, i, line[static_cast<std::size_t>(i)]);
}

void MaskGrid::setRow(int r, const Line& line)
{
    for (int i = 0; i < 8; ++i)
        setDot(i, r, line[static_cast<std::size_t>(i)]);
}

// Each movement buffers the leaving line, then walks away from the leaving edge so that
// every line is read before it is overwritten, and finally puts the buffer in at the
// opposite edge.
void MaskGrid::moveLeft()
{
    // Column 0 must be kept here because the first pass of the loop overwrites it with column 1.
    const Line leaving = column(0);
    for (int c = 0; c < 7; ++c)
        setColumn(c, column(c + 1));
    setColumn(7, leaving);
}

void MaskGrid::moveRight()
{
    const Line leaving = column(7);
    for (int c = 7; c > 0; --c)
        setColumn(c, column(c - 1));
    setColumn(0, leaving);
}

void MaskGrid::moveUp()
{
    const Line leaving = row(7);
    // Up means towards higher row numbers: a dot in row 2 goes to row 3, and one in row 7 comes
    // back in row 0. Counting down keeps row r - 1 unread-over until it is copied.
    for (int r = 7; r > 0; --r)
        setRow(r, row(r - 1));
    setRow(0, leaving);
}

void MaskGrid::moveDown()
{
    const Line leaving = row(0);
    for (int r = 0; r < 7; ++r)
        setRow(r, row(r + 1));
    setRow(7, leaving);
}

void MaskGrid::newCode()
{
    const CharacterCode bytes = code();
    // Dots lit in rows 0 and 2 alone make the byte 1 + 4 = 5 for that column.
    for (std::size_t c = 0; c < bytes.size(); ++c)
        codeTexts_[c] = HexByteText(bytes[c]);
}

void MaskGrid::resetCodeTexts() { codeTexts_.fill("00"); }

} // namespace lum
