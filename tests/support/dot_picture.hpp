#pragma once

#include "common/dot_index.hpp"

#include <array>
#include <string>
#include <string_view>

namespace lum::test {

// An 8 x 8 picture written as the grid looks: the top row first, '#' lit, '.' dark.
using DotPicture = std::array<std::string_view, 8>;

inline bool LitIn(const DotPicture& picture, DotIndex dot)
{
    return picture[static_cast<std::size_t>(7 - dot.row())][static_cast<std::size_t>(dot.column())] == '#';
}

// The picture as one text, a line per row, so a failing comparison shows the grid.
inline std::string PictureText(const DotPicture& picture)
{
    std::string text = "\n";
    for (std::string_view row : picture)
        text.append(row).push_back('\n');
    return text;
}

template <class Grid>
std::string PictureText(const Grid& grid)
{
    std::string text = "\n";
    for (int row = 7; row >= 0; --row) {
        for (int column = 0; column < 8; ++column)
            text.push_back(grid.isLit(DotIndex::at(column, row)) ? '#' : '.');
        text.push_back('\n');
    }
    return text;
}

template <class Grid>
Grid GridOf(const DotPicture& picture)
{
    Grid grid;
    for (int n = 0; n < DotIndex::kCount; ++n)
        grid.setLit(DotIndex{n}, LitIn(picture, DotIndex{n}));
    return grid;
}

} // namespace lum::test
