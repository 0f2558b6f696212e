#pragma once

#include "convert/cli/table_call.hpp"
#include "convert/glyph_table.hpp"
#include "convert/table_import.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum {

// One table's characters on their way out.
struct TableExport {
    char letter = 'A';
    GlyphTable characters;
};

// The file an export makes of the tables, in the call's format and options: a C header
// (one array per table), text art (one block of pictures per table), a PNG sheet or a
// PSF2 console font (one table each). Throws ConvertError.
std::vector<std::uint8_t> WriteCharacterFile(const TableCall& call, const std::vector<TableExport>& tables);

// Refuses (ConvertError) to write an export over the workbook it was read from.
void CheckNotTheWorkbook(const std::string& output, const std::string& workbook);

// What an import takes from a file: the characters for each target table, limited to the
// call's range (glyph n goes to character n), and what the user should know about it (a
// font without glyphs for some characters), in German, one line each.
struct CharacterFileContent {
    std::vector<TableImport> imports;
    std::vector<std::string> notes;
};

// A character file of the formats read here is far smaller: anything larger is refused
// before it is read whole.
inline constexpr std::uint64_t kCharacterFileSizeLimit = 64u << 20;

// Throws ConvertError for a file that is not of the format or does not fit, and for one
// that gives no character in the range or not a single lit dot.
CharacterFileContent ReadCharacterFile(const TableCall& call, std::span<const std::uint8_t> bytes,
                                       const std::string& fileName);

} // namespace lum
