#pragma once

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
struct NewSheet {
    std::string name; // UTF-8, Windows-1252 encodable
    std::vector<std::vector<CellContent>> rows;
};

} // namespace lum
