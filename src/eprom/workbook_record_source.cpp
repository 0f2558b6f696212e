/*
 * Serves one sheet at a time as a forward-moving record cursor. openTable picks the sheet and its
 * record count, and fieldText prefers a text set on the current record over the workbook's own.
 */
#include "eprom/workbook_record_source.hpp"

#include "eprom/eprom_error.hpp"
#include "tables/character_table.hpp"
#include "tables/workbook/workbook_error.hpp"
#include "tables/workbook_store.hpp"

#include <stdexcept>

namespace lum {

WorkbookRecordSource::WorkbookRecordSource(WorkbookStore& workbook) : workbook_(workbook) {}

void WorkbookRecordSource::openTable(char letter)
{
    const std::string sheet(1, letter);
    // Forgetting the old table first means a failed open leaves no sheet to read from.
    sheet_.clear();
    recordCount_ = 0;
    try {
        recordCount_ = workbook_.table(sheet).recordCount();
    } catch (const WorkbookError& error) {
        if (error.kind() == WorkbookError::Kind::SheetMissing)
            throw EpromError::sheetMissing(letter, workbook_.path());
        throw;
    }
    sheet_ = sheet;
    moveFirst();
}

void WorkbookRecordSource::moveFirst()
{
    position_ = 0;
    setTexts_ = {};
}

void WorkbookRecordSource::moveNext()
{
    // The position stops at the last record: with 3 records it stays at 2, and an empty table
    // stays at 0. The set texts are dropped either way.
    if (position_ + 1 < recordCount_)
        ++position_;
    setTexts_ = {};
}

std::string WorkbookRecordSource::fieldText(int field) const
{
    const auto index = static_cast<std::size_t>(field);
    if (setTexts_.at(index))
        return *setTexts_[index];
    if (sheet_.empty() || position_ >= recordCount_)
        throw std::logic_error("no current record");
    return workbook_.fieldText(sheet_, position_, CodeFieldName(field));
}

void WorkbookRecordSource::setFieldText(int field, std::string_view text)
{
    setTexts_.at(static_cast<std::size_t>(field)) = std::string(text);
}

} // namespace lum
