// lum-table-sheet: renders one character table of a workbook as a 16 x 16 sheet of its
// 256 characters, lit dots drawn as circles as on the display panel.
#include "display/display_grid.hpp"
#include "tables/character_table.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <QImage>
#include <QPainter>

#include <array>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kDotPitch = 10;                 // pixels from one dot centre to the next
constexpr int kDotDiameter = 8;
// The cell comes to 92 pixels, so the full sheet is 1472 pixels square. The dots span 7 * 10 + 8 =
// 78 pixels, starting 6 pixels in from the cell's top left corner.
constexpr int kCellSize = 8 * kDotPitch + 12; // one character with its margin
constexpr int kGridSide = 16;

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // An empty file gives an empty vector, not an error; only a failed open throws.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void drawCharacter(QPainter& painter, QPoint origin, const lum::DisplayGrid& grid)
{
    // The grey outline is shared by lit and dark dots; only the brush changes per dot.
    painter.setPen(QColor(90, 90, 90));
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 8; ++row) {
            const bool lit = grid.isLit(lum::DotIndex::at(column, row));
            painter.setBrush(lit ? QColor(255, 0, 0) : QColor(40, 40, 40));
            const int x = origin.x() + 6 + column * kDotPitch;
            // Image y grows downwards, so the row is flipped: row 0 lands at the bottom, 76 pixels
            // below the origin, and row 7 at the top, 6 below it.
            const int y = origin.y() + 6 + (7 - row) * kDotPitch;
            painter.drawEllipse(x, y, kDotDiameter, kDotDiameter);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // argc counts the program name, so exactly three arguments are required. Wrong usage exits
    // with 2, later failures with 1.
    if (argc != 4) {
        std::cerr << "usage: lum-table-sheet WORKBOOK LETTER OUT.png\n";
        return 2;
    }
    try {
        const std::string path = argv[1];
        const auto bytes = readFile(path);
        const auto document = lum::WorkbookDocument::fromBytes(bytes, path);
        const lum::CharacterTable table(document, argv[2], path);

        QImage image(kGridSide * kCellSize, kGridSide * kCellSize, QImage::Format_RGB32);
        image.fill(QColor(20, 20, 20));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The cap keeps drawing within the 16 x 16 cells; a shorter table leaves the remaining
        // cells as plain background.
        for (std::size_t record = 0; record < table.recordCount() && record < 256; ++record) {
            std::array<std::string, 8> columns;
            for (int f = 0; f < 8; ++f) {
                // Builds the field names "00" to "07", one for each dot column.
                const std::string field = "0" + std::to_string(f);
                const auto column = table.columnOf(field);
                columns[static_cast<std::size_t>(f)] =
                    document.cell(table.sheetIndex(), lum::CharacterTable::rowOf(record), *column).text;
            }
            // Records fill the sheet left to right, then down: record 35 goes to cell column 3,
            // cell row 2, so its origin is (276, 184).
            const QPoint origin(static_cast<int>(record % kGridSide) * kCellSize,
                                static_cast<int>(record / kGridSide) * kCellSize);
            drawCharacter(painter, origin, lum::DisplayGridFromColumnTexts(columns));
        }
        // Painting must be finished before the image is saved.
        painter.end();
        // Qt picks the image format from the file name's extension, and save returns false if it
        // cannot write.
        if (!image.save(QString::fromLocal8Bit(argv[3]))) {
            std::cerr << "cannot write " << argv[3] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
