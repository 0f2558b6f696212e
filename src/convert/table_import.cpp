#include "convert/table_import.hpp"

#include "common/hex_text.hpp"
#include "common/table_letter.hpp"
#include "convert/convert_error.hpp"
#include "tables/character_table.hpp"
#include "tables/stored_change.hpp"
#include "tables/table_write_error.hpp"
#include "tables/workbook_store.hpp"

#include <array>
#include <string>
#include <vector>

namespace lum {

namespace {

std::string Sheet(char letter) { return std::string(1, letter); }

bool HoldsSomething(const CodeTexts& texts)
{
    for (const std::string& text : texts)
        if (!text.empty() && text != "00")
            return true;
    return false;
}

CodeTexts HexTexts(const CharacterCode& code)
{
    CodeTexts texts;
    for (std::size_t column = 0; column < texts.size(); ++column)
        texts[column] = HexByteText(code[column]);
    return texts;
}

// The stored code texts of every record of the table, read in one pass.
class StoredTable {
public:
    StoredTable(WorkbookStore& workbook, const std::string& sheet)
        : texts_(workbook.codeTexts(sheet, 0, workbook.table(sheet).recordCount()))
    {
    }

    // Empty texts for a record past the end, as fieldText gives them.
    CodeTexts of(std::size_t record) const
    {
        CodeTexts texts;
        if (record >= texts_.size() / texts.size())
            return texts;
        for (std::size_t field = 0; field < texts.size(); ++field)
            texts[field] = texts_.at(record * texts.size() + field);
        return texts;
    }

private:
    std::vector<std::string> texts_;
};

} // namespace

std::vector<Overwrite> CheckImport(WorkbookStore& workbook, std::span<const TableImport> imports)
{
    std::vector<Overwrite> overwrites;
    for (const TableImport& import : imports) {
        const std::string sheet = Sheet(import.letter);
        if (IsBuiltInTableSheet(sheet))
            throw ConvertError("Die Tabelle „" + sheet + "“ ist eingebaut und nimmt keine Zeichen "
                               "auf; eingelesen werden kann nur in die Tabellen K bis Z.");
        const std::size_t records = workbook.table(sheet).recordCount();
        const StoredTable stored(workbook, sheet);
        for (const auto& [character, code] : import.characters) {
            if (character >= records)
                throw ConvertError("Die Tabelle „" + sheet + "“ hat nur " + std::to_string(records)
                                   + " Zeichen; Zeichen " + std::to_string(character)
                                   + " findet darin keinen Platz. Es wurde nichts geschrieben.");
            if (HoldsSomething(stored.of(character)))
                overwrites.push_back({import.letter, character});
        }
    }
    return overwrites;
}

std::string DescribeOverwrites(const std::vector<Overwrite>& overwrites)
{
    std::string text;
    for (std::size_t i = 0; i < overwrites.size(); ++i) {
        const bool newTable = i == 0 || overwrites[i].letter != overwrites[i - 1].letter;
        const bool lastOfTable = i + 1 == overwrites.size() || overwrites[i + 1].letter != overwrites[i].letter;
        if (newTable) {
            if (i > 0)
                text += "; ";
            text += "Tabelle „" + Sheet(overwrites[i].letter) + "“: Zeichen ";
        } else {
            text += lastOfTable ? " und " : ", ";
        }
        text += std::to_string(overwrites[i].character);
    }
    return text;
}

StoredChange ApplyImport(WorkbookStore& workbook, std::span<const TableImport> imports)
{
    // Writes made before (the "00" of an EPROM run) are saved on their own, so that a
    // failed import can take back its own writes and nothing else.
    workbook.save();
    StoredChange change;
    try {
        for (const TableImport& import : imports) {
            // Read after the writes of the imports before: a table may come twice.
            const StoredTable stored(workbook, Sheet(import.letter));
            for (const auto& [character, code] : import.characters) {
                StoredRecordChange record{import.letter, character, stored.of(character), HexTexts(code)};
                WriteCodeTexts(workbook, import.letter, character, record.after);
                if (record.before != record.after)
                    change.push_back(std::move(record));
            }
        }
    } catch (...) {
        workbook.discardPendingWrites();
        throw;
    }
    workbook.saveAllOrNothing();
    return change;
}

} // namespace lum
