#pragma once

#include "eprom/eprom_record_source.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace lum {

class WorkbookStore;

// Reads the tables of an EPROM run through the workbook's table model, without changing
// the workbook: the sheet of the letter, the code fields found by name, record k being
// character k. A text put into a field (an empty one turned into "00") holds for the
// current record only and never reaches the workbook. The code texts are read a block of
// records at a time, so a whole table costs one pass over its rows.
class WorkbookRecordSource : public EpromRecordSource {
public:
    explicit WorkbookRecordSource(WorkbookStore& workbook);

    // Throws EpromError: SheetMissing, or FieldMissing when a field "00" ... "07" is not
    // in the first row.
    void openTable(char letter) override;
    std::size_t recordCount() const override { return recordCount_; }
    void moveFirst() override;
    void moveNext() override;
    std::string fieldText(int field) const override;
    void setFieldText(int field, std::string_view text) override;

private:
    void readBlockOfPosition();

    WorkbookStore& workbook_;
    std::string sheet_;
    std::size_t recordCount_ = 0;
    std::size_t position_ = 0;
    std::array<std::optional<std::string>, 8> setTexts_;
    std::size_t blockFirst_ = 0;          // the record blockTexts_ starts with
    std::vector<std::string> blockTexts_; // eight a record
};

} // namespace lum
