#pragma once

#include "convert/character_range.hpp"
#include "convert/glyph_table.hpp"
#include "convert/psf_font.hpp"
#include "convert/table_import.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lum {

// What a reader or writer of a character file is told. Each format looks only at the
// settings that apply to it (CharacterFormat::options); the others are ignored.
struct CharacterFileSettings {
    std::string tables;           // the table letters; an import goes into the first
    std::string bankTables;       // EPROM dump: per bank a letter, or '-' to skip it
    std::uint64_t dumpOffset = 0; // EPROM dump: the dump's address of EPROM address 0
    CharacterRange range;

    // C header.
    std::optional<std::string> arrayName;
    bool progmem = false;
    bool rowBytes = false;
    bool bit7AtBottom = false;
    // PNG sheet.
    std::optional<int> dotSize;
    std::optional<int> threshold;
    // Fonts.
    PsfMapping psfMapping = PsfMapping::Automatic;
    std::optional<int> pixelSize;
    std::optional<int> baselineRow;
    std::optional<int> columnOffset;
    bool cut = false;
};

// One table's characters on their way out.
struct TableExport {
    char letter = 'A';
    GlyphTable characters;
};

// What an import takes from a file: the characters for each target table, limited to the
// settings' range (glyph n goes to character n), and what the user should know about it
// (a font without glyphs for some characters), in German, one line each.
struct CharacterFileContent {
    std::vector<TableImport> imports;
    std::vector<std::string> notes;
};

// A character file of the formats read here is far smaller: anything larger is refused
// before it is read whole.
inline constexpr std::uint64_t kCharacterFileSizeLimit = 64u << 20;

// Refuses (ConvertError) to write an export over the workbook it was read from.
void CheckNotTheWorkbook(const std::string& output, const std::string& workbook);

// The table letters of a list: one ("K"), several ("K,m,P", upper-cased) or "all" (A to
// Z). With allowSkip, "-" stands for a bank left out. Throws ConvertError for an item
// that is no letter.
std::string ParseTableLetters(const std::string& list, bool allowSkip);

} // namespace lum
