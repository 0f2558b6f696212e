#include "convert/cli/character_files.hpp"

#include "convert/c_header.hpp"
#include "convert/convert_error.hpp"
#include "convert/png_sheet.hpp"
#include "convert/text_art.hpp"

#include <filesystem>
#include <system_error>

namespace lum {

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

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
    for (const TableExport& table : tables) {
        if (!text.empty())
            text += '\n';
        text += WriteTextArt(table.characters, {std::string("Tabelle ") + table.letter});
    }
    return text;
}

GlyphTable WithinRange(const GlyphTable& characters, CharacterRange range)
{
    GlyphTable kept;
    for (const auto& [number, code] : characters)
        if (range.contains(number))
            kept.emplace(number, code);
    return kept;
}

} // namespace

void CheckNotTheWorkbook(const std::string& output, const std::string& workbook)
{
    std::error_code error;
    if (std::filesystem::equivalent(output, workbook, error))
        throw ConvertError("Die Zieldatei „" + output + "“ ist die Arbeitsmappe selbst; sie bleibt unverändert.");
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
        if (call.dotSize)
            options.dotSize = *call.dotSize;
        return WritePngSheet(TheOneTable(tables, "Ein PNG-Bogen").characters, options);
    }
    default:
        throw ConvertError("Dieses Format lässt sich nicht ausgeben.");
    }
}

std::vector<TableImport> ReadCharacterFile(const TableCall& call, std::span<const std::uint8_t> bytes,
                                           const std::string& fileName)
{
    GlyphTable characters;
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
    default:
        throw ConvertError("Dieses Format lässt sich nicht einlesen.");
    }
    return {{call.tables.front(), WithinRange(characters, call.range)}};
}

} // namespace lum
