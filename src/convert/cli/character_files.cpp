/*
 * Translates a parsed call into the options of the single format writers and readers. On the way
 * out, WriteCharacterFile() picks the writer and returns the finished bytes. On the way in,
 * ReadCharacterFile() brings a file to a glyph table, limits it to the call's range and adds notes
 * for the user; a dump takes its own path through BanksOfDump(), as it can fill several tables.
 * Nothing here writes a file or changes the workbook, so a caller has to run CheckNotTheWorkbook()
 * itself before it saves an export.
 */
#include "convert/cli/character_files.hpp"

#include "common/quoted.hpp"
#include "convert/c_header.hpp"
#include "convert/convert_error.hpp"
#include "convert/eprom_dump.hpp"
#include "convert/freetype_font.hpp"
#include "convert/png_sheet.hpp"
#include "convert/psf_font.hpp"
#include "convert/text_art.hpp"

#include <filesystem>
#include <system_error>

namespace lum {

namespace {

// Takes over the bytes unchanged: where char is signed, the UTF-8 byte 0xC3 is -61 and converts
// back to 195.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Refuses an empty list as well as several tables. The format argument is the subject of the
// German message, article included. The result refers into the given vector and lives only as long
// as it does.
const TableExport& TheOneTable(const std::vector<TableExport>& tables, const char* format)
{
    if (tables.size() != 1)
        throw ConvertError(std::string(format) + " nimmt genau eine Tabelle auf; für mehrere Tabellen "
                                                 "gibt es je einen Aufruf.");
    return tables.front();
}

std::string CHeaderOf(const TableCall& call, const std::vector<TableExport>& tables)
{
    std::string header;
    for (const TableExport& table : tables) {
        CHeaderOptions options;
        const std::string name = call.arrayName.value_or("lum_table");
        // Several arrays in one output need different names: tables K and L give "lum_table_K" and
        // "lum_table_L", while a single table keeps the plain name.
        options.arrayName = tables.size() == 1 ? name : name + "_" + table.letter;
        options.layout = call.rowBytes ? CHeaderLayout::Rows : CHeaderLayout::Columns;
        options.reversedBits = call.bit7AtBottom;
        options.progmem = call.progmem;
        if (!header.empty())
            header += '\n';
        header += WriteCHeader(table.characters, options);
    }
    return header;
}

std::string TextArtOf(const std::vector<TableExport>& tables)
{
    std::string text;
    std::size_t characters = 0;
    for (const TableExport& table : tables)
        characters += table.characters.size();
    // Only an estimate that saves reallocations: two tables of 256 characters reserve 512 * 96 +
    // 32 = 49184 bytes. Longer text still grows as needed.
    text.reserve(characters * 96 + tables.size() * 16);
    for (const TableExport& table : tables) {
        if (!text.empty())
            text += '\n';
        AppendTextArt(text, table.characters, {std::string("Tabelle ") + table.letter});
    }
    return text;
}

// "Für 3 Zeichen hat die Schrift keine Glyphe: 128, 129 und 141; sie bleiben, wie sie sind."
void AddMissingGlyphsNote(const std::vector<std::uint8_t>& codes, CharacterRange range,
                          std::vector<std::string>& notes)
{
    // Codes outside the range are left out, since the import does not touch those characters
    // anyway.
    std::vector<int> missing;
    for (std::uint8_t code : codes)
        if (range.contains(code))
            missing.push_back(code);
    if (missing.empty())
        return;
    // The list names at most twelve codes, but the count in the sentence covers them all.
    constexpr std::size_t kNamed = 12;
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < kNamed; ++i) {
        // "und" stands only before the very last missing code. With 3 codes that is i = 2; with 13
        // the loop ends at i = 11, where 12 is not 13, so commas run through and " …" follows.
        if (i > 0)
            list += i + 1 == missing.size() ? " und " : ", ";
        list += std::to_string(missing[i]);
    }
    if (missing.size() > kNamed)
        list += " …";
    notes.push_back("Für " + std::to_string(missing.size()) + " Zeichen hat die Schrift keine Glyphe: "
                    + list + "; sie bleiben, wie sie sind.");
}

// A number the source lacks stays absent and is not filled with a blank glyph.
GlyphTable WithinRange(const GlyphTable& characters, CharacterRange range)
{
    GlyphTable kept;
    for (const auto& [number, code] : characters)
        if (range.contains(number))
            kept.emplace(number, code);
    return kept;
}

// Bank b of the dump goes to the b-th table of --banks; "-" and banks beyond the list
// are left out.
CharacterFileContent BanksOfDump(const TableCall& call, std::span<const std::uint8_t> bytes,
                                 const std::string& fileName)
{
    const EpromDump dump = ReadEpromDump(bytes, DumpFormat::Auto, fileName);
    const std::vector<GlyphTable> banks = DumpBanks(dump);
    // Also keeps banks[bank] below within bounds. Fewer letters than banks are fine: K, -, M on a
    // dump of four banks fills K from bank 0 and M from bank 2, and leaves out banks 1 and 3.
    if (call.bankTables.size() > banks.size())
        throw ConvertError("Das EPROM-Abbild " + Quoted(fileName) + " eines " + std::string(dump.type.chipName())
                           + " hat nur " + std::to_string(banks.size()) + " Bänke; genannt sind "
                           + std::to_string(call.bankTables.size()) + ".");
    CharacterFileContent content;
    for (std::size_t bank = 0; bank < call.bankTables.size(); ++bank)
        if (call.bankTables[bank] != '-')
            content.imports.push_back({call.bankTables[bank], WithinRange(banks[bank], call.range)});
    // Happens when the list is empty or holds nothing but "-".
    if (content.imports.empty())
        throw ConvertError("Keine Bank ist einer Tabelle zugeordnet; es gibt nichts einzulesen.");
    return content;
}

} // namespace

void CheckNotTheWorkbook(const std::string& output, const std::string& workbook)
{
    std::error_code error;
    // Compares the files and not the spelling of the paths, so a link to the workbook is
    // recognised too. The error code keeps an output that does not exist yet from throwing: the
    // answer is then false and the export may go on.
    if (std::filesystem::equivalent(output, workbook, error))
        throw ConvertError("Die Zieldatei " + Quoted(output) + " ist die Arbeitsmappe selbst; sie bleibt unverändert.");
}

std::vector<std::uint8_t> WriteCharacterFile(const TableCall& call, const std::vector<TableExport>& tables)
{
    switch (call.format) {
    case CharacterFormat::CHeader:
        return Bytes(CHeaderOf(call, tables));
    case CharacterFormat::TextArt:
        return Bytes(TextArtOf(tables));
    case CharacterFormat::PngSheet: {
        PngSheetOptions options;
        // An option the call does not name keeps the default of the options struct; the readers
        // below follow the same rule.
        if (call.dotSize)
            options.dotSize = *call.dotSize;
        return WritePngSheet(TheOneTable(tables, "Ein PNG-Bogen").characters, options);
    }
    case CharacterFormat::ConsoleFont:
        return WritePsf2(TheOneTable(tables, "Eine Konsolenschrift").characters, {});
    default:
        throw ConvertError("Dieses Format lässt sich nicht ausgeben.");
    }
}

CharacterFileContent ReadCharacterFile(const TableCall& call, std::span<const std::uint8_t> bytes,
                                       const std::string& fileName)
{
    GlyphTable characters;
    std::vector<std::string> notes;
    GlyphPlacement placement;
    // The placement serves both kinds of font; text art, PNG sheets and dumps do not use it.
    placement.baselineRow = call.baselineRow.value_or(placement.baselineRow);
    placement.columnOffset = call.columnOffset.value_or(placement.columnOffset);
    placement.cutOversized = call.cut;
    switch (call.format) {
    case CharacterFormat::TextArt:
        characters = ReadTextArt(bytes, fileName);
        break;
    case CharacterFormat::PngSheet: {
        PngReadOptions options;
        if (call.threshold)
            options.brightnessThreshold = *call.threshold;
        characters = ReadPngSheet(bytes, options, fileName);
        break;
    }
    case CharacterFormat::ConsoleFont: {
        PsfReadOptions options;
        options.mapping = call.unicode ? PsfMapping::UnicodeTable : PsfMapping::GlyphNumber;
        options.placement = placement;
        FontReadResult font = ReadPsfFont(bytes, options, fileName);
        characters = std::move(font.glyphs);
        // Uses another member than the glyphs moved out just above, so the order of the two lines
        // does no harm.
        AddMissingGlyphsNote(font.codesWithoutGlyph, call.range, notes);
        break;
    }
    case CharacterFormat::AnyFont: {
        FontReadOptions options;
        options.pixelSize = call.pixelSize.value_or(options.pixelSize);
        options.placement = placement;
        FreeTypeFontResult font = ReadFreeTypeFont(bytes, options, fileName);
        characters = std::move(font.glyphs);
        if (font.byFontCodes)
            notes.emplace_back("Die Schrift ordnet ihre Zeichen nicht nach Unicode; sie stehen "
                               "unter ihren eigenen Nummern.");
        AddMissingGlyphsNote(font.codesWithoutGlyph, call.range, notes);
        break;
    }
    case CharacterFormat::EpromDump:
        // Returns at once: the dump names its targets in bankTables, and BanksOfDump() has already
        // applied the range.
        return BanksOfDump(call, bytes, fileName);
    default:
        throw ConvertError("Dieses Format lässt sich nicht einlesen.");
    }
    // These formats fill one table, the first of the call, so call.tables must not be empty here.
    // The range is applied only now, after the whole file has been read, and does not shift any
    // numbers: with 65 to 90, glyph 65 still goes to character 65.
    return {{{call.tables.front(), WithinRange(characters, call.range)}}, std::move(notes)};
}

} // namespace lum
