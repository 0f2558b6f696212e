// Editing in the main window: undo and redo, the clipboard, and the keyboard on the mask.
#include "shell/main_window.hpp"

#include "common/hex_text.hpp"
#include "common/table_letter.hpp"
#include "convert/character_clipboard.hpp"
#include "convert/convert_error.hpp"
#include "convert/table_import.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/command_button.hpp"
#include "platform/data_control.hpp"
#include "platform/handler_run.hpp"
#include "platform/key_area.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/text_box.hpp"
#include "tables/workbook_store.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace lum {

namespace {

// The menu shows the key of an entry in German ("Strg+Z"): the program loads no
// translations of Qt's own texts.
QString WithKey(const QString& caption, const QAction& action)
{
    // PortableText does not depend on the locale, so the two replacements find "Ctrl" and "Shift"
    // on each system. For an action with several keys shortcut() gives the first one, so WIED
    // shows "Strg+Y".
    QString key = action.shortcut().toString(QKeySequence::PortableText);
    key.replace(QStringLiteral("Ctrl"), QStringLiteral("Strg")).replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"));
    // Qt sets what follows the tab in the menu's shortcut column; without a key the caption stays
    // as it is.
    return key.isEmpty() ? caption : caption + QLatin1Char('\t') + key;
}

QString Named(const QString& caption, const std::string& name)
{
    return name.empty() ? caption : caption + QStringLiteral(": ") + ToQString(name);
}

// A clipboard without text gives an empty string, so the readers of this text have to cope with
// one.
std::string ClipboardText() { return ToStdString(QGuiApplication::clipboard()->text()); }

void RefusePaste(const LumError& error) { Messages().ok(QStringLiteral("Einfügen"), QString::fromUtf8(error.what())); }

} // namespace

// Needs the menu entries and the controls in place, so buildMenu() has to come first.
void LUM::wireEditing()
{
    RUECK->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    WIED->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    KOPI->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    EINF->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(BEAR, &QMenu::aboutToShow, this, [this] { showEditState(); });
    // The application reports focus changes of all its windows. Only a widget of this window other
    // than the menu bar is remembered, so lastControlFocus_ still tells where the user was working
    // while the menu or another window has the focus.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now->window() == this && now != menuBar())
            lastControlFocus_ = now;
        showEditState();
    });
    connect(lblZC, &Label::changed, this, [this] { showEditState(); });
    // The filter lets eventFilter see a paste key before the field does. The text signal is needed
    // because the first typed difference already changes what undo would take back.
    for (TextBox& field : Text1) {
        field.installEventFilter(this);
        connect(&field, &TextBox::textChanged, this, [this] { showEditState(); });
    }
    // Only the main window's own cursor tells of its writes: the EPROM run fills empty
    // cells with "00" through a cursor of its own, and that is no edit of the user's.
    tables_.Data1Cursor.setWriteObserver([this](const StoredRecordChange& change) {
        // Each record written through the cursor becomes a step of its own, as a change with a
        // single element.
        history_.recordStored(EntryStepName(change.table, change.record), tables_.Data1Cursor.databaseName(),
                              {change});
        showEditState();
    });
    kbdMaske->setKeyHandler(
        [this](int key, Qt::KeyboardModifiers modifiers) { return kbdMaske_KeyPress(key, modifiers); });
    showEditState();
}

// Opening the menu by its access key gives the menu bar the focus for a while.
const QWidget* LUM::controlWithFocus() const
{
    // The result may be null; the callers only compare it with controls, so null then matches none
    // of them.
    const QWidget* focus = focusWidget();
    return focus != nullptr && focus != menuBar() ? focus : lastControlFocus_.data();
}

// The mask's tool buttons count as the mask too: after a click on cmdInverse has moved the focus
// there, copying still takes the mask and not the current character.
bool LUM::maskHasFocus() const
{
    const QWidget* focus = controlWithFocus();
    for (const QWidget* part : std::initializer_list<const QWidget*>{
             kbdMaske, &cmdBewegungL(0), cmdBewegungR, cmdBewegungO, cmdBewegungU, cmdFüllen, cmdInverse,
             cmdLeeren, cmdÜbernehmen, cmdÜbergeben})
        if (focus == part)
            return true;
    return false;
}

bool LUM::entriesHaveFocus() const
{
    const QWidget* focus = controlWithFocus();
    for (const TextBox& field : Text1)
        if (focus == &field)
            return true;
    return false;
}

// Compares the entry fields with the stored codes shown in lblSP. The indexes are four apart:
// column 3 is Text1(7) against lblSP(3). The texts themselves are compared, so another spelling of
// the same value counts as a change.
bool LUM::entriesChangeTheRecord() const
{
    if (!tables_.Data1Cursor.isOpen())
        return false;
    for (int column = 0; column < 8; ++column)
        if (Text1(4 + column).text() != lblSP(column).caption())
            return true;
    return false;
}

// Position 65 in table K gives "Zeichen 65 (Tabelle K)".
std::string LUM::currentCharacterName() const
{
    return "Zeichen " + std::to_string(tables_.Data1Cursor.position()) + " (Tabelle " +
           std::string(1, TableLetter(tables_.selectedTable())) + ")";
}

void LUM::showEditState()
{
    // Typed entries that differ from the record are stored first and are then the step.
    const bool typed = entriesChangeTheRecord();
    // This has to foretell what takeHistoryStep() does: it stores typed entries first, and the
    // write observer makes them the newest step, so that is the step undo will take back.
    const std::string undoName =
        typed ? EntryStepName(TableLetter(tables_.selectedTable()), tables_.Data1Cursor.position())
              : history_.undoName();
    // With typed entries waiting no redo is offered, because storing them would come before it.
    const std::string redoName = typed ? std::string() : history_.redoName();
    RUECK->setText(WithKey(Named(QStringLiteral("&Rückgängig"), undoName), *RUECK));
    // An empty name stands for "no step", here and for WIED below.
    RUECK->setEnabled(!undoName.empty());
    WIED->setText(WithKey(Named(QStringLiteral("&Wiederholen"), redoName), *WIED));
    WIED->setEnabled(!redoName.empty());
    // Copy and paste fall back differently when neither the mask nor an entry field has the focus:
    // copying takes the current character, pasting goes to the mask. KOPI_Click() and EINF_Click()
    // ask the same questions, so a change here must be made there as well.
    KOPI->setText(WithKey(Named(QStringLiteral("&Kopieren"), maskHasFocus() ? "Maske" : currentCharacterName()), *KOPI));
    EINF->setText(WithKey(Named(QStringLiteral("&Einfügen"), entriesHaveFocus() ? "HEX-Eingabe" : "Maske"), *EINF));
    BKOP->setEnabled(tables_.Data1Cursor.isOpen());
    BEIN->setText(QStringLiteral("Bereich ein&fügen ab ") + ToQString(currentCharacterName()));
    // The lock of the first entry field stands for a write-protected table, as in
    // refusesPasteIntoTable().
    BEIN->setEnabled(tables_.Data1Cursor.isOpen() && !Text1(4).isLocked());
}

// The update runs through the window's own cursor, so the write observer records it as a step.
// Without unsaved edits nothing is written and no step arises.
void LUM::storeTypedEntries()
{
    if (tables_.Data1Cursor.hasUnsavedEdits())
        tables_.Data1Cursor.update();
}

// A change elsewhere in the workbook leaves the shown record and any typing in it alone. The
// reload comes before the display is drawn, so that it shows the new codes.
void LUM::showStoredChange(const StoredChange& change)
{
    if (!Touches(change, TableLetter(tables_.selectedTable()), tables_.Data1Cursor.position()))
        return;
    tables_.Data1Cursor.reload();
    display_.Anzeige();
}

// For changes written to the workbook directly, as the imports do: they bypass the cursor and its
// write observer, so without this call they could not be undone.
void LUM::recordStored(const std::string& what, const StoredChange& change)
{
    history_.recordStored(TablesStepName(what, change), tables_.Data1Cursor.databaseName(), change);
    showEditState();
}

void LUM::takeHistoryStep(bool back)
{
    // A message box runs its own event loop, so a second command could arrive while this one is
    // still at work; it is dropped.
    if (editDepth_ > 0)
        return;
    const HandlerRun inside(editDepth_);
    const QString title = back ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederholen");
    try {
        storeTypedEntries();
        // Read after the typed entries are stored, since they may be the step meant, and before
        // the step is taken, since the history then names another one.
        const QString name = ToQString(back ? history_.undoName() : history_.redoName());
        try {
            back ? history_.undo() : history_.redo();
        } catch (const StaleStoredChange& error) {
            // The arguments are filled in by one call, so a percent sign inside the name or the
            // error text is not taken for a placeholder.
            Messages().ok(title, QStringLiteral("„%1“ lässt sich nicht %2: %3\n\nDer Schritt und alle %4 sind "
                                                "aus dem Verlauf entfernt.")
                                     .arg(name, back ? QStringLiteral("rückgängig machen") : QStringLiteral("wiederholen"),
                                          QString::fromUtf8(error.what()),
                                          back ? QStringLiteral("früheren") : QStringLiteral("späteren")));
        } catch (const LumError& error) {
            Messages().ok(title, QStringLiteral("„%1“ ist nicht ausgeführt; der Schritt bleibt im Verlauf.\n\n%2")
                                     .arg(name, QString::fromUtf8(error.what())));
        }
    } catch (const LumError& error) {
        // Reached when storing the typed entries fails, in which case no history step has been
        // tried.
        ShowFileError(error);
    } catch (const std::logic_error& error) {
        ShowProgramError(error);
    }
    // Also needed after a failure, because a stale step has shortened the history.
    showEditState();
}

void LUM::RUECK_Click() { takeHistoryStep(true); }
void LUM::WIED_Click() { takeHistoryStep(false); }

// The mask, or the current character as its entry fields hold it, typing included.
void LUM::KOPI_Click()
{
    const CharacterCode code =
        maskHasFocus() ? mask_.grid().code() : DisplayGridFromColumnTexts(entryTexts()).code();
    const auto number = static_cast<std::uint8_t>(tables_.Data1Cursor.position());
    QGuiApplication::clipboard()->setText(ToQString(CharacterClipboardText(number, code)));
}

void LUM::EINF_Click()
{
    if (editDepth_ > 0)
        return;
    const HandlerRun inside(editDepth_);
    try {
        // Read before a target is chosen: unreadable text throws here and leaves both the mask and
        // the entries unchanged.
        const CharacterCode code = ReadClipboardCharacter(ClipboardText());
        if (entriesHaveFocus())
            pasteIntoEntries(code);
        else
            mask_.paste(code);
    } catch (const ConvertError& error) {
        RefusePaste(error);
    }
    showEditState();
}

bool LUM::refusesPasteIntoTable() const
{
    // A closed cursor gives false without a message, so callers must check for it themselves.
    if (!tables_.Data1Cursor.isOpen() || !Text1(4).isLocked())
        return false;
    Messages().ok(QStringLiteral("Einfügen"),
                  QStringLiteral("Die Tabelle „%1“ ist eingebaut und schreibgeschützt; eingefügt werden kann "
                                 "nur in die Tabellen K bis Z.")
                      .arg(QLatin1Char(TableLetter(tables_.selectedTable()))));
    return true;
}

// As if typed: the entry check runs when the record is left, and the entries are a step
// once they are stored.
void LUM::pasteIntoEntries(const CharacterCode& code)
{
    if (refusesPasteIntoTable() || !tables_.Data1Cursor.isOpen())
        return;
    std::array<std::string, 8> texts;
    for (std::size_t column = 0; column < texts.size(); ++column)
        texts[column] = HexByteText(code[column]);
    handOver(texts);
}

// The range lands from the current character on, as one import: one question before
// characters with codes are overwritten, one save, one step.
void LUM::BEIN_Click()
{
    if (editDepth_ > 0 || !tables_.Data1Cursor.isOpen())
        return;
    const HandlerRun inside(editDepth_);
    try {
        if (refusesPasteIntoTable())
            return;
        // The clipboard is converted before anything is stored, so text that cannot be read leaves
        // the typed entries just as they were.
        const std::vector<TableImport> imports{
            PlaceCharacters(ReadClipboardCharacters(ClipboardText()), TableLetter(tables_.selectedTable()),
                            static_cast<std::uint8_t>(tables_.Data1Cursor.position()))};
        // The typing becomes an earlier step of its own, and the reload below finds it already
        // stored. It stays stored even if the user then declines to overwrite.
        storeTypedEntries();
        const auto workbook = WorkbookStore::open(tables_.Data1Cursor.databaseName());
        if (MayOverwrite(CheckImport(*workbook, imports))) {
            recordStored("Einfügen", ApplyImport(*workbook, imports));
            tables_.Data1Cursor.reload();
            display_.Anzeige();
        }
    } catch (const ConvertError& error) {
        RefusePaste(error);
    } catch (const LumError& error) {
        ShowFileError(error);
    } catch (const std::logic_error& error) {
        ShowProgramError(error);
    }
    showEditState();
}

// Page Up and Page Down step the record as the arrows of Data1 do; keys with Ctrl or Alt
// go on to the menu.
bool LUM::kbdMaske_KeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift is not in this list, so Page Up with Shift still steps the record.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key) {
    case Qt::Key_PageUp:
        // Clicking the button instead of moving the cursor takes the same path as the mouse.
        Data1->arrowButton(DataArrow::Previous).click();
        return true;
    case Qt::Key_PageDown:
        Data1->arrowButton(DataArrow::Next).click();
        return true;
    default:
        return mask_.keyPressed(key);
    }
}

// A clipboard that holds no whole character pastes into the one field as the field does
// itself, as if typed.
bool LUM::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<TextBox*>(watched);
    // Locked fields are left to the base class, as are keys other than the platform's paste keys.
    if (field != nullptr && !field->isLocked() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        try {
            const CharacterCode code = ReadClipboardCharacter(ClipboardText());
            pasteIntoEntries(code);
            // The event ends here; otherwise the field would insert the clipboard text on top of
            // the eight new entries.
            return true;
        } catch (const ConvertError&) {
        }
    }
    return Form::eventFilter(watched, event);
}

} // namespace lum
