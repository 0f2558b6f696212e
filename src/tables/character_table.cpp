/*
 * Maps the header row of one workbook sheet to column indexes, so that a field name and a record
 * number lead to a cell. The constructor finds the sheet, counts its records and refuses it unless
 * all nine fields are there. columnOf() then answers from what was stored, without touching the
 * document again.
 */
#include "tables/character_table.hpp"

#include "tables/workbook/workbook_document.hpp"

#include "common/quoted.hpp"

namespace lum {

std::string SheetNameOfRecordSource(std::string_view recordSource)
{
    if (!recordSource.empty() && recordSource.back() == '$')
        recordSource.remove_suffix(1);
    return std::string(recordSource);
}

CharacterTable::CharacterTable(const WorkbookDocument& document, std::string_view sheetName, const std::string& file)
    : sheetName_(sheetName)
{
    const auto index = document.findSheet(sheetName);
    if (!index)
        throw WorkbookError(WorkbookError::Kind::SheetMissing, file,
                            "Die Arbeitsmappe " + Quoted(file) + " enthält keine Tabelle " + Quoted(sheetName_) + ".",
                            sheetName_);
    sheetIndex_ = *index;

    const std::size_t rows = document.rowCount(sheetIndex_);
    // The header row is not a record: 257 rows give 256 records, and a sheet without rows gives 0
    // instead of wrapping below zero.
    recordCount_ = rows > 0 ? rows - 1 : 0;
    const std::size_t columns = document.columnCount(sheetIndex_);
    for (std::size_t column = 0; column < columns; ++column) {
        const CellContent header = document.cell(sheetIndex_, 0, column);
        if (header.kind == CellContent::Kind::Text)
            columns_.emplace(header.text, column); // the first column of a name wins
    }
    for (const std::string_view field : kCharacterFields)
        if (!columns_.contains(field))
            throw WorkbookError(WorkbookError::Kind::FieldMissing, file,
                                "In der Tabelle " + Quoted(sheetName_) + " der Arbeitsmappe " + Quoted(file)
                                    + " fehlt das Feld " + Quoted(field) + ".",
                                sheetName_);
    // find() cannot miss here, since the check above has proved that every code field has a
    // column.
    for (int field = 0; field < 8; ++field)
        codeColumns_[static_cast<std::size_t>(field)] = columns_.find(CodeFieldName(field))->second;
}

std::optional<std::size_t> CharacterTable::columnOf(std::string_view field) const
{
    // "03" is answered from slot 3 of the array, while "ZC" or "08" goes on to the map.
    if (field.size() == 2 && field[0] == '0' && field[1] >= '0' && field[1] <= '7')
        return codeColumns_[static_cast<std::size_t>(field[1] - '0')];
    const auto found = columns_.find(field);
    if (found == columns_.end())
        return std::nullopt;
    return found->second;
}

} // namespace lum
