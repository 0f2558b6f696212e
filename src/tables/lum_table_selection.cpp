// Choosing one of the 26 tables with the scroll bar of the main window.
#include "shell/main_window.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "common/table_letter.hpp"
#include "platform/command_button.hpp"
#include "platform/label.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "tables/table_catalogue.hpp"

#include <QSignalBlocker>

namespace lum {

namespace {

QString LetterCaption(int tableNumber) { return QString(QLatin1Char(TableLetter(tableNumber))); }

void SetTableRange(ScrollBar& bar)
{
    // A value above 26 comes down to 26 here; that is the selection this change makes,
    // so the bar does not raise a second one.
    const QSignalBlocker quiet(bar);
    bar.setMin(1);
    bar.setMax(kTableCount);
    bar.setLargeChange(5);
    bar.setSmallChange(1);
}

} // namespace

void LUM::hscBereich_Change()
{
    if (!Data1Cursor.isOpen())
        return; // no workbook: the selector is inert

    for (Label& code : lblANW)
        code.setCaption(QStringLiteral("00"));
    SetTableRange(*hscBereich);
    const int tableNumber = hscBereich->value();
    lblCode->setCaption(LetterCaption(tableNumber)); // runs lblCode_Change
    Data1Cursor.setRecordSource(TableSheetName(tableNumber));
    try {
        // Leaving the record validates it (already under the new letter) and writes the
        // changed entries into the previous table.
        Data1Cursor.refresh();
    } catch (const LumError& error) {
        ShowFileError(error);
        restoreSelection(selectedTable_);
        return;
    }
    selectedTable_ = tableNumber;
    Anzeige(); // also when the character number stayed the same

    const bool userTable = IsDirectEntryPossible(tableNumber);
    for (TextBox& field : Text1)
        field.setLocked(!userTable);
    cmdÜbergeben->setEnabled(userTable);
}

// After a failed change the window shows the table the cursor still stands on, with
// whatever was typed left in the fields.
void LUM::restoreSelection(int tableNumber)
{
    Data1Cursor.setRecordSource(TableSheetName(tableNumber));
    {
        const QSignalBlocker quiet(hscBereich);
        hscBereich->setValue(tableNumber);
    }
    lblCode->setCaption(LetterCaption(tableNumber));
    if (!Data1Cursor.isOpen())
        setData1Usable(false);
}

void LUM::lblCode_Change()
{
    const std::string caption = ToStdString(lblCode->caption());
    Label& directEntry = lblOption(5);
    if (!IsUserTableCaption(caption)) {
        directEntry.setForeColor(ToQColor(QBColor::Black));
        directEntry.setCaption(QStringLiteral("nicht möglich"));
        // Yellow clears the marks of the entry check.
        for (TextBox& field : Text1)
            field.setBackColor(ToQColor(QBColor::Yellow));
    } else {
        directEntry.setForeColor(ToQColor(QBColor::LightRed));
        directEntry.setCaption(QStringLiteral("möglich"));
    }
    lblBereich->setCaption(ToQString(CaptionTableDescription(caption)));
}

} // namespace lum
