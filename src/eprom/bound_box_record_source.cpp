#include "eprom/bound_box_record_source.hpp"

#include "common/table_letter.hpp"
#include "eprom/eprom_error.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/text_box.hpp"
#include "tables/record_cursor.hpp"
#include "tables/workbook/workbook_error.hpp"

namespace lum {

BoundBoxRecordSource::BoundBoxRecordSource(RecordCursor& cursor, const ControlArray<TextBox>& codeBoxes)
    : cursor_(cursor), codeBoxes_(codeBoxes)
{}

void BoundBoxRecordSource::openTable(char letter)
{
    letter_ = letter;
    cursor_.setRecordSource(std::string(1, letter) + "$");
    try {
        // A cursor that could not open with the window gets another chance here.
        if (cursor_.isOpen())
            cursor_.refresh();
        else
            cursor_.open();
    } catch (const WorkbookError& error) {
        if (error.kind() == WorkbookError::Kind::SheetMissing)
            throw EpromError::sheetMissing(letter, error.file());
        throw;
    }
}

std::size_t BoundBoxRecordSource::recordCount() const { return cursor_.recordCount(); }

void BoundBoxRecordSource::moveFirst() { cursor_.moveFirst(); }

void BoundBoxRecordSource::moveNext() { cursor_.moveNext(); }

std::string BoundBoxRecordSource::fieldText(int field) const { return ToStdString(codeBoxes_(field).text()); }

void BoundBoxRecordSource::setFieldText(int field, std::string_view text)
{
    // A text in a bound box goes back into the workbook when the cursor leaves the record,
    // and the built-in tables are never written.
    if (!IsUserTable(letter_ - 'A' + 1))
        return;
    codeBoxes_(field).setText(ToQString(text));
}

} // namespace lum
