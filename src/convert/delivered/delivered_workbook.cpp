/*
 * Prepares the sheets of the delivered workbook in two steps. ReadGlyphSources collects the glyphs
 * of those tables that have a text file, and DeliveredSheets spreads them over complete sheets.
 * Gaps are allowed in between: a missing table or character turns into zero codes only in the
 * second step.
 */
#include "convert/delivered/delivered_workbook.hpp"

#include "common/hex_text.hpp"
#include "common/table_letter.hpp"
#include "convert/convert_error.hpp"
#include "convert/text_art.hpp"
#include "tables/character_table.hpp"

#include <fstream>
#include <iterator>

namespace lum {

GlyphTables ReadGlyphSources(const std::filesystem::path& directory)
{
    GlyphTables tables;
    for (int number = 1; number <= kTableCount; ++number) {
        const char letter = TableLetter(number);
        const std::filesystem::path file = directory / (std::string(1, letter) + ".txt");
        // A table without a source is no error; it just gets no entry in the map.
        if (!std::filesystem::exists(file))
            continue;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A failed open sets failbit but not eofbit, so such a file is reported here instead of
        // being parsed as empty.
        if (!in.good() && !in.eof())
            throw ConvertError(file.string() + ": Die Datei lässt sich nicht lesen.");
        tables.emplace(letter, ReadTextArt(bytes, file.string()));
    }
    return tables;
}

std::vector<NewSheet> DeliveredSheets(const GlyphTables& tables)
{
    // Static, because glyphs below is a reference and binds to this table or to the map's entry
    // without a copy.
    static const GlyphTable kNoGlyphs;
    std::vector<NewSheet> sheets;
    for (int number = 1; number <= kTableCount; ++number) {
        const char letter = TableLetter(number);
        const auto found = tables.find(letter);
        const GlyphTable& glyphs = found == tables.end() ? kNoGlyphs : found->second;

        NewSheet sheet;
        sheet.name = std::string(1, letter);
        auto& header = sheet.rows.emplace_back();
        for (const std::string_view field : kCharacterFields)
            header.push_back(CellContent::textCell(std::string(field)));
        for (int code = 0; code < kCharactersPerTable; ++code) {
            const auto glyph = glyphs.find(static_cast<std::uint8_t>(code));
            // The empty braces set all columns to zero, which become the texts "00".
            const CharacterCode columns = glyph == glyphs.end() ? CharacterCode{} : glyph->second;
            auto& row = sheet.rows.emplace_back();
            row.push_back(CellContent::numberCell(code));
            for (const std::uint8_t byte : columns)
                row.push_back(CellContent::textCell(HexByteText(byte)));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace lum
