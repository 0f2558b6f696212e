#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace lum {

// One cell as the character workbook reads it.
struct CellContent {
    enum class Kind { Empty, Text, Number, Other };
    Kind kind = Kind::Empty;
    // UTF-8. A text cell as stored; a number as its plain decimal text ("10", "65",
    // "2.5"); empty for an empty or missing cell. Other (booleans, errors) reads as text
    // too, in a readable form.
    std::string text;

    static CellContent emptyCell() { return {}; }
    static CellContent textCell(std::string utf8) { return {Kind::Text, std::move(utf8)}; }
    static CellContent numberCell(double value);
};

// Content of one sheet for a workbook written from scratch: rows of cells, row 0 first.
// How the sheets of a workbook stream find their cells. An index entry per cell makes a
// lookup quickest and takes about as much memory as the stream; by rows, a sheet keeps a
// few bytes a row and decodes a row when it is read. By size: per cell up to
// kPerCellIndexUpTo bytes of stream (a character workbook has about 1 MB), by rows above.
enum class CellIndexing { BySize, PerCell, ByRow };
inline constexpr std::size_t kPerCellIndexUpTo = 4 * 1024 * 1024;

struct NewSheet {
    std::string name; // UTF-8, Windows-1252 encodable
    std::vector<std::vector<CellContent>> rows;
};

} // namespace lum
