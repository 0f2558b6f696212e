#pragma once

#include "convert/glyph_table.hpp"
#include "tables/stored_change.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum {

class WorkbookStore;

// One table's share of an import: the characters that go into the user table `letter`.
struct TableImport {
    char letter = 'K';
    GlyphTable characters;
};

// A character that an import would replace while it holds something: one of its code
// cells is neither empty nor "00".
struct Overwrite {
    char letter = 'K';
    std::uint8_t character = 0;
    friend bool operator==(const Overwrite&, const Overwrite&) = default;
};

// Checks an import before anything is written: only the user tables "K" ... "Z" take
// characters, and every character must have its record in the sheet. Throws
// ConvertError (German, naming the table) otherwise. Returns the characters with content
// that the import would replace, in table and character order.
std::vector<Overwrite> CheckImport(WorkbookStore& workbook, std::span<const TableImport> imports);

// "Tabelle „K“: Zeichen 32 bis 126 und 160; Tabelle „M“: Zeichen 0" for a question or a
// refusal: runs of three and more characters as a span.
std::string DescribeOverwrites(const std::vector<Overwrite>& overwrites);

// What an import did: "256 Zeichen in Tabelle K übernommen".
std::string DescribeImport(std::span<const TableImport> imports);

// Writes every character of the import as two-digit hex texts and saves the workbook
// once, so the import is on disk whole or not at all. Should the save fail, the workbook
// in memory takes the import back and the error passes on. Check the import first.
// Returns the records the import changed, with their texts before and after.
StoredChange ApplyImport(WorkbookStore& workbook, std::span<const TableImport> imports);

} // namespace lum
