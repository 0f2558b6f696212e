#include "convert/table_codes.hpp"

#include "convert/convert_error.hpp"
#include "tables/character_table.hpp"
#include "tables/code_cell.hpp"
#include "tables/workbook_store.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace lum {
namespace {

constexpr std::size_t kDescribedNotices = 5;

} // namespace

GlyphTable ReadTableCharacters(WorkbookStore& workbook, char letter, CharacterRange range)
{
    const std::string sheet(1, letter);
    // The range's code texts in one pass; a short sheet gives fewer records.
    const auto first = static_cast<std::size_t>(range.first);
    const std::vector<std::string> texts =
        workbook.codeTexts(sheet, first, static_cast<std::size_t>(std::max(range.count(), 0)));
    GlyphTable characters;
    for (std::size_t record = 0; record * 8 < texts.size(); ++record) {
        const int character = static_cast<int>(first + record);
        CharacterCode code{};
        for (int column = 0; column < 8; ++column) {
            const std::string& text = texts[record * 8 + static_cast<std::size_t>(column)];
            const auto byte = CodeCellByte(text);
            if (!byte)
                throw ConvertError(CodeCellRefusal(letter, character, column, text));
            code[static_cast<std::size_t>(column)] = *byte;
        }
        characters.emplace_hint(characters.end(), static_cast<std::uint8_t>(character), code);
    }
    return characters;
}

std::vector<std::string> NoByteCellNotices(WorkbookStore& workbook, char letter, CharacterRange range)
{
    const std::string sheet(1, letter);
    // The range's code texts in one pass, as the characters are read.
    const auto first = static_cast<std::size_t>(range.first);
    const std::vector<std::string> texts =
        workbook.codeTexts(sheet, first, static_cast<std::size_t>(std::max(range.count(), 0)));
    std::vector<std::string> notices;
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (CodeCellHoldsNoByte(texts[k]))
            notices.push_back(
                NoByteCellNotice(letter, static_cast<int>(first + k / 8), static_cast<int>(k % 8), texts[k]));
    return notices;
}

std::string DescribeNoByteCells(const std::vector<std::string>& notices)
{
    std::string text;
    for (std::size_t k = 0; k < notices.size() && k < kDescribedNotices; ++k)
        text += (k == 0 ? "" : "\n") + notices[k];
    if (notices.size() > kDescribedNotices)
        text += "\n… und " + std::to_string(notices.size() - kDescribedNotices) + " weitere Codes, die kein Byte sind.";
    return text;
}

} // namespace lum
