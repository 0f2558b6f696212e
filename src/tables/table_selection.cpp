#include "tables/table_selection.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "common/table_letter.hpp"
#include "platform/command_button.hpp"
#include "platform/data_control.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "tables/bound_label.hpp"
#include "tables/bound_text_box.hpp"
#include "tables/character_table.hpp"
#include "tables/entry_check.hpp"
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

TableSelection::TableSelection(const Controls& controls, Effects effects)
    : controls_(controls), effects_(std::move(effects))
{
    bindData1();
    Data1Cursor.setValidateHandler([this](CursorAction& action, bool& save) { Data1_Validate(action, save); });
    connect(&controls_.lblCode, &Label::changed, this, [this] { lblCode_Change(); });
    connect(&controls_.hscBereich, &ScrollBar::changed, this, [this] { hscBereich_Change(); });
}

TableSelection::~TableSelection()
{
    // Unloading has closed the cursor; a window dropped without unloading still writes
    // back what was typed, without checking it again.
    Data1Cursor.setValidateHandler({});
}

void TableSelection::bindData1()
{
    bindings_.push_back(std::make_unique<BoundLabel>(controls_.lblZC, "ZC"));
    for (int column = 0; column < 8; ++column)
        bindings_.push_back(std::make_unique<BoundLabel>(controls_.lblSP(column), CodeFieldName(column)));
    for (int column = 0; column < 8; ++column)
        bindings_.push_back(std::make_unique<BoundTextBox>(controls_.Text1(4 + column), CodeFieldName(column)));
    for (const auto& binding : bindings_)
        Data1Cursor.bind(*binding);
    Data1Cursor.setRecordSource("A$");
    controls_.Data1.setNavigator(&Data1Cursor);
    controls_.Data1.setErrorHandler([](const LumError& error) { ShowFailure(error); });
}

void TableSelection::open(const std::string& workbookPath)
{
    Data1Cursor.setDatabaseName(workbookPath);
    try {
        Data1Cursor.open();
        setUsable(true);
    } catch (const LumError& error) {
        // The window still opens, so that the user can read the message and quit.
        setUsable(false);
        ShowFailure(error);
    }
}

void TableSelection::close()
{
    if (!Data1Cursor.isOpen())
        return;
    RunShowingFailures([this] { Data1Cursor.close(); });
}

void TableSelection::setUsable(bool usable)
{
    controls_.Data1.setInert(!usable);
    controls_.Data1.setEnabled(usable);
    controls_.hscBereich.setEnabled(usable);
}

void TableSelection::hscBereich_Change()
{
    if (!Data1Cursor.isOpen())
        return; // no workbook: the selector is inert

    effects_.resetMaskCodes();
    ScrollBar& bar = controls_.hscBereich;
    SetTableRange(bar);
    const int tableNumber = bar.value();
    controls_.lblCode.setCaption(LetterCaption(tableNumber)); // runs lblCode_Change
    Data1Cursor.setRecordSource(TableSheetName(tableNumber));
    // Leaving the record validates it (already under the new letter) and writes the
    // changed entries into the previous table.
    if (!RunShowingFailures([this] { Data1Cursor.refresh(); })) {
        restoreSelection(selectedTable_);
        return;
    }
    selectedTable_ = tableNumber;
    effects_.Anzeige(); // also when the character number stayed the same

    const bool userTable = IsDirectEntryPossible(tableNumber);
    for (TextBox& field : controls_.Text1)
        field.setLocked(!userTable);
    controls_.cmdÜbergeben.setEnabled(userTable);
}

// After a failed change the window shows the table the cursor still stands on, with
// whatever was typed left in the fields.
void TableSelection::restoreSelection(int tableNumber)
{
    Data1Cursor.setRecordSource(TableSheetName(tableNumber));
    {
        const QSignalBlocker quiet(controls_.hscBereich);
        controls_.hscBereich.setValue(tableNumber);
    }
    controls_.lblCode.setCaption(LetterCaption(tableNumber));
    if (!Data1Cursor.isOpen())
        setUsable(false);
}

void TableSelection::lblCode_Change()
{
    const std::string caption = ToStdString(controls_.lblCode.caption());
    Label& directEntry = controls_.directEntry;
    if (!IsUserTableCaption(caption)) {
        directEntry.setForeColor(ToQColor(QBColor::Black));
        directEntry.setCaption(QStringLiteral("nicht möglich"));
        // Yellow clears the marks of the entry check.
        for (TextBox& field : controls_.Text1)
            field.setBackColor(ToQColor(QBColor::Yellow));
    } else {
        directEntry.setForeColor(ToQColor(QBColor::LightRed));
        directEntry.setCaption(QStringLiteral("möglich"));
    }
    controls_.lblBereich.setCaption(ToQString(CaptionTableDescription(caption)));
}

// Only warns: the cursor goes on with its move and stores the entries as they stand,
// so Action and Save go back as they came.
void TableSelection::Data1_Validate(CursorAction& /*Action*/, bool& /*Save*/)
{
    if (IsUserTableCaption(ToStdString(controls_.lblCode.caption()))) {
        for (TextBox& field : controls_.Text1) {
            field.setBackColor(ToQColor(QBColor::Yellow));
            const EntryCheck outcome = CheckEntryText(ToStdString(field.text()));
            if (outcome == EntryCheck::Accepted)
                continue;
            field.setBackColor(ToQColor(outcome == EntryCheck::WrongLength ? QBColor::LightBlue : QBColor::LightRed));
            Messages().ok(QStringLiteral("ERROR"), QStringLiteral("Falscher Code in der letzten Eingabe\r\n"
                                                                  "(Länge: -blau-   HEX-Wert: -rot-)"));
            return; // the later fields keep their colours, the panel its picture
        }
    }
    effects_.Anzeige();
}

std::array<std::string, 8> TableSelection::pendingCodes() const
{
    std::array<std::string, 8> codes;
    for (std::size_t column = 0; column < codes.size(); ++column)
        codes[column] = ToStdString(controls_.Text1(4 + static_cast<int>(column)).text());
    return codes;
}

void TableSelection::setPendingCodes(const std::array<std::string, 8>& codes)
{
    for (std::size_t column = 0; column < codes.size(); ++column)
        controls_.Text1(4 + static_cast<int>(column)).setText(ToQString(codes[column]));
}

bool TableSelection::pendingEditChangesRecord() const
{
    if (!Data1Cursor.isOpen())
        return false;
    for (int column = 0; column < 8; ++column)
        if (controls_.Text1(4 + column).text() != controls_.lblSP(column).caption())
            return true;
    return false;
}

void TableSelection::storePendingEdit()
{
    if (Data1Cursor.hasUnsavedEdits())
        Data1Cursor.update();
}

bool TableSelection::takesEntries() const { return !controls_.Text1(4).isLocked(); }

} // namespace lum
