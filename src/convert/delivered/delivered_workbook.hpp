#pragma once

#include "convert/glyph_table.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <filesystem>
#include <map>
#include <vector>

namespace lum {

// The glyphs of each table that has a source, by table letter.
using GlyphTables = std::map<char, GlyphTable>;

// Reads "<letter>.txt" from directory for every table letter that has such a file.
// Throws ConvertError for a file that does not parse or cannot be read.
GlyphTables ReadGlyphSources(const std::filesystem::path& directory);

// The 26 sheets "A" ... "Z" of the delivered workbook: the header "ZC", "00" ... "07",
// then 256 records with "ZC" the number k and the eight codes as two-digit texts.
// A character without glyphs, and every character of a table without any, is "00".
std::vector<NewSheet> DeliveredSheets(const GlyphTables& tables);

} // namespace lum
