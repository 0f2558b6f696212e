#pragma once

#include "convert/delivered/delivered_workbook.hpp"
#include "convert/glyph_table.hpp"

#include "support/test_paths.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace lum::test {

inline std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The built-in tables as their text art defines them, every character of them (the
// ones a file leaves out are all dark), by table letter.
inline GlyphTables DeliveredTables()
{
    GlyphTables tables = ReadGlyphSources(SourceDir() / "src" / "convert" / "delivered" / "glyphs");
    for (auto& [letter, table] : tables)
        for (int number = 0; number < 256; ++number)
            table.try_emplace(static_cast<std::uint8_t>(number));
    return tables;
}

// 256 characters that together use every byte value in every column.
inline GlyphTable EveryBytePattern()
{
    GlyphTable table;
    for (int number = 0; number < 256; ++number)
        for (std::size_t column = 0; column < 8; ++column)
            table[static_cast<std::uint8_t>(number)][column] =
                static_cast<std::uint8_t>(number * 97 + static_cast<int>(column) * 31);
    return table;
}

} // namespace lum::test
