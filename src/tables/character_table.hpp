#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lum {

class WorkbookDocument;

// The nine fields of a character record, as the header row names them.
inline constexpr std::array<std::string_view, 9> kCharacterFields = {"ZC", "00", "01", "02", "03",
                                                                     "04", "05", "06", "07"};

// The name of code field f (column f of the character), "00" ... "07".
inline std::string CodeFieldName(int field) { return {'0', static_cast<char>('0' + field)}; }

// The sheet name a RecordSource stands for: "A$" names sheet "A".
std::string SheetNameOfRecordSource(std::string_view recordSource);

// One sheet seen as a table: the first row holds the field names, every later row is a
// record. Fields are found by name, so the columns may stand in any order. The view
// holds the layout only; the cells are read from the document it was made from.
class CharacterTable {
public:
    // Throws WorkbookError SheetMissing, or FieldMissing naming the sheet and the first
    // of the nine fields its header lacks. file only serves the messages.
    CharacterTable(const WorkbookDocument& document, std::string_view sheetName, const std::string& file);

    const std::string& sheetName() const { return sheetName_; }
    std::size_t sheetIndex() const { return sheetIndex_; }
    // Rows after the header; may differ from 256 in a workbook edited by hand.
    std::size_t recordCount() const { return recordCount_; }
    std::optional<std::size_t> columnOf(std::string_view field) const;
    static std::size_t rowOf(std::size_t record) { return record + 1; }

private:
    std::string sheetName_;
    std::size_t sheetIndex_ = 0;
    std::size_t recordCount_ = 0;
    std::map<std::string, std::size_t, std::less<>> columns_;
    // The code fields "00" ... "07" are read far more often than any other: found
    // without a search.
    std::array<std::size_t, 8> codeColumns_{};
};

} // namespace lum
