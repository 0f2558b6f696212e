#include "eprom/workbook_record_source.hpp"

#include "eprom/eprom_error.hpp"
#include "tables/character_table.hpp"
#include "tables/workbook/workbook_error.hpp"
#include "tables/workbook_store.hpp"

#include <stdexcept>

namespace lum {

namespace {

// An EPROM bank's table: one block is a run's whole table.
constexpr std::size_t kBlockRecords = 256;
constexpr std::size_t kCodeFields = 8;

} // namespace

WorkbookRecordSource::WorkbookRecordSource(WorkbookStore& workbook) : workbook_(workbook) {}

void WorkbookRecordSource::openTable(char letter)
{
    const std::string sheet(1, letter);
    sheet_.clear();
    recordCount_ = 0;
    blockTexts_.clear();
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
    readBlockOfPosition();
}

void WorkbookRecordSource::moveNext()
{
    if (position_ + 1 < recordCount_)
        ++position_;
    setTexts_ = {};
    readBlockOfPosition();
}

void WorkbookRecordSource::readBlockOfPosition()
{
    if (sheet_.empty() || position_ >= recordCount_)
        return;
    if (position_ >= blockFirst_ && position_ < blockFirst_ + blockTexts_.size() / kCodeFields)
        return;
    blockFirst_ = position_;
    blockTexts_ = workbook_.codeTexts(sheet_, blockFirst_, kBlockRecords);
}

std::string WorkbookRecordSource::fieldText(int field) const
{
    const auto index = static_cast<std::size_t>(field);
    if (setTexts_.at(index))
        return *setTexts_[index];
    if (sheet_.empty() || position_ >= recordCount_)
        throw std::logic_error("no current record");
    return blockTexts_.at((position_ - blockFirst_) * kCodeFields + index);
}

void WorkbookRecordSource::setFieldText(int field, std::string_view text)
{
    setTexts_.at(static_cast<std::size_t>(field)) = std::string(text);
}

} // namespace lum
