#include "eprom/workbook_record_source.hpp"

#include "eprom/eprom_bank.hpp"
#include "eprom/eprom_error.hpp"
#include "tables/workbook/workbook_document.hpp"
#include "tables/character_table.hpp"

#include <stdexcept>

namespace lum {

WorkbookRecordSource::WorkbookRecordSource(const WorkbookDocument& workbook, std::string workbookFile)
    : workbook_(workbook), workbookFile_(std::move(workbookFile))
{
}

void WorkbookRecordSource::openTable(char letter)
{
    sheet_.reset();
    const auto sheet = workbook_.findSheet(std::string(1, letter));
    if (!sheet)
        throw EpromError::sheetMissing(letter, workbookFile_);
    const std::size_t columnCount = workbook_.columnCount(*sheet);
    for (int field = 0; field < kFieldsPerRecord; ++field) {
        const std::string name = CodeFieldName(field);
        std::size_t column = 0;
        while (column < columnCount && workbook_.cell(*sheet, 0, column).text != name)
            ++column;
        if (column == columnCount)
            throw EpromError::fieldMissing(letter, name, workbookFile_);
        columns_[static_cast<std::size_t>(field)] = column;
    }
    sheet_ = sheet;
    moveFirst();
}

std::size_t WorkbookRecordSource::recordCount() const
{
    if (!sheet_)
        return 0;
    const std::size_t rows = workbook_.rowCount(*sheet_);
    return rows == 0 ? 0 : rows - 1;
}

void WorkbookRecordSource::moveFirst()
{
    position_ = 0;
    setTexts_ = {};
}

void WorkbookRecordSource::moveNext()
{
    if (position_ + 1 < recordCount())
        ++position_;
    setTexts_ = {};
}

std::string WorkbookRecordSource::fieldText(int field) const
{
    const auto index = static_cast<std::size_t>(field);
    if (setTexts_.at(index))
        return *setTexts_[index];
    if (!sheet_ || position_ >= recordCount())
        throw std::logic_error("no current record");
    return workbook_.cell(*sheet_, position_ + 1, columns_[index]).text;
}

void WorkbookRecordSource::setFieldText(int field, std::string_view text)
{
    setTexts_.at(static_cast<std::size_t>(field)) = std::string(text);
}

} // namespace lum
