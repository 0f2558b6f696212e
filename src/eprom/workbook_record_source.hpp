#pragma once

#include "eprom/eprom_record_source.hpp"

#include <array>
#include <optional>
#include <string>

namespace lum {

class WorkbookDocument;

// Reads the tables of an EPROM run straight from a workbook, without changing it: the
// sheet named by the letter, the code fields found by name in its first row, the records
// in the rows after it. A text put into a field (an empty one turned into "00") holds
// for the current record only and never reaches the workbook.
class WorkbookRecordSource : public EpromRecordSource {
public:
    // workbookFile only serves the messages.
    WorkbookRecordSource(const WorkbookDocument& workbook, std::string workbookFile);

    // Throws EpromError: SheetMissing, or FieldMissing when a field "00" ... "07" is not
    // in the first row.
    void openTable(char letter) override;
    std::size_t recordCount() const override;
    void moveFirst() override;
    void moveNext() override;
    std::string fieldText(int field) const override;
    void setFieldText(int field, std::string_view text) override;

private:
    const WorkbookDocument& workbook_;
    std::string workbookFile_;
    std::optional<std::size_t> sheet_;
    std::array<std::size_t, 8> columns_{};
    std::size_t position_ = 0;
    std::array<std::optional<std::string>, 8> setTexts_;
};

} // namespace lum
