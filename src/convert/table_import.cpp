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

// Cells are compared as text, so anything but an empty cell or "00" is content, even if it is no
// valid byte.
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
    {}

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
            throw ConvertError("Die Tabelle „" + sheet
                               + "“ ist eingebaut und nimmt keine Zeichen "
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

namespace {

// "65", "0 und 255", "0 bis 255", "32 bis 126 und 160": runs of three and more as a span.
std::string DescribeNumbers(const std::vector<std::uint8_t>& numbers)
{
    std::vector<std::string> pieces;
    for (std::size_t first = 0; first < numbers.size();) {
        std::size_t last = first;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        if (last - first >= 2) {
            pieces.push_back(std::to_string(numbers[first]) + " bis " + std::to_string(numbers[last]));
        } else {
            for (std::size_t i = first; i <= last; ++i)
                pieces.push_back(std::to_string(numbers[i]));
        }
        first = last + 1;
    }
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        text += (i == 0 ? "" : i + 1 == pieces.size() ? " und " : ", ") + pieces[i];
    return text;
}

} // namespace

std::string DescribeOverwrites(const std::vector<Overwrite>& overwrites)
{
    std::string text;
    for (std::size_t first = 0; first < overwrites.size();) {
        std::vector<std::uint8_t> numbers;
        std::size_t next = first;
        for (; next < overwrites.size() && overwrites[next].letter == overwrites[first].letter; ++next)
            numbers.push_back(overwrites[next].character);
        text += (first == 0 ? "" : "; ") + ("Tabelle „" + Sheet(overwrites[first].letter) + "“: Zeichen ")
                + DescribeNumbers(numbers);
        first = next;
    }
    return text;
}

std::string DescribeImport(std::span<const TableImport> imports)
{
    std::size_t characters = 0;
    std::string letters;
    for (std::size_t i = 0; i < imports.size(); ++i) {
        characters += imports[i].characters.size();
        letters += (i == 0 ? "" : i + 1 == imports.size() ? " und " : ", ") + std::string(1, imports[i].letter);
    }
    return std::to_string(characters) + " Zeichen in " + (imports.size() == 1 ? "Tabelle " : "die Tabellen ") + letters
           + " übernommen";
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
