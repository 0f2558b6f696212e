#pragma once

#include "eprom/eprom_record_source.hpp"
#include "platform/control_array.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace lum {

class RecordCursor;
class TextBox;

// The tables of a window run, read through the window's record cursor: the codes are the
// texts of the bound boxes, and a text put into a box is written back by the cursor when
// it leaves the record. In a built-in table ("A" ... "J") a text set is not put into the
// box: those tables are read-only, so their empty fields stay empty.
class BoundBoxRecordSource : public EpromRecordSource {
public:
    // codeBoxes(f) is the box bound to the field "0f".
    BoundBoxRecordSource(RecordCursor& cursor, const ControlArray<TextBox>& codeBoxes);

    // Throws EpromError SheetMissing, or the cursor's WorkbookError.
    void openTable(char letter) override;
    std::size_t recordCount() const override;
    void moveFirst() override;
    void moveNext() override;
    std::string fieldText(int field) const override;
    void setFieldText(int field, std::string_view text) override;

private:
    RecordCursor& cursor_;
    const ControlArray<TextBox>& codeBoxes_;
    char letter_ = 0; // of the open table
};

} // namespace lum
