/*
 * Connects the edit menu with the mask, the entry fields and the workbook. Focus decides which
 * side a copy or paste concerns: a paste into the entries becomes a pending edit, while a pasted
 * range is written to the workbook at once. Mask changes arrive through recordMask(), typed
 * records through the cursor's write observer and imports through recordStored(), and they end up
 * in one history that undo and redo walk. showEditState() works out captions and enabled states
 * afresh from the panels, the focus and the history, so it has to run again after a change to
 * them.
 */
#include "shell/edit_commands.hpp"

#include "common/hex_text.hpp"
#include "common/table_letter.hpp"
#include "convert/character_clipboard.hpp"
#include "convert/convert_error.hpp"
#include "convert/table_import.hpp"
#include "convert/transfer_form_parts.hpp"
#include "display/display_panel.hpp"
#include "mask/mask_panel.hpp"
#include "platform/handler_run.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/text_box.hpp"
#include "tables/table_selection.hpp"
#include "tables/workbook_store.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>

#include <array>
#include <string>

namespace lum {

namespace {

// The menu shows the key of an entry in German ("Strg+Z"): the program loads no
// translations of Qt's own texts.
QString WithKey(const QString& caption, const QAction& action)
{
    // PortableText gives the English key names whatever the locale, so the two replacements below
    // can rely on them. shortcut() is the first key of an action that has several. The part after
    // the tab is shown in the menu's key column: "Ctrl+Y" becomes "Strg+Y".
    QString key = action.shortcut().toString(QKeySequence::PortableText);
    key.replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"))
        .replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"));
    return key.isEmpty() ? caption : caption + QLatin1Char('\t') + key;
}

QString Named(const QString& caption, const std::string& name)
{
    return name.empty() ? caption : caption + QStringLiteral(": ") + ToQString(name);
}

std::string ClipboardText() { return ToStdString(QGuiApplication::clipboard()->text()); }

void RefusePaste(const LumError& error) { Messages().ok(QStringLiteral("Einfügen"), ToQString(error.what())); }

} // namespace

// Controls and Panels are copied, but they hold references: the widgets and panels must outlive
// this object, whose destructor still reaches into the cursor.
EditCommands::EditCommands(const Controls& controls, const Panels& panels)
    : controls_(controls), panels_(panels), history_({[this](const MaskGrid& grid) { panels_.mask.restore(grid); },
                                                      [this](const StoredChange& change) { showStoredChange(change); }})
{
    // The keys are set before the first showEditState(), since the captions are built from them.
    // WIED shows Strg+Y, the first of its two.
    controls_.RUECK.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    controls_.WIED.setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    controls_.KOPI.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    controls_.EINF.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(&controls_.BEAR, &QMenu::aboutToShow, this, [this] { showEditState(); });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget (the application lost the focus), another window's control and the menu
        // bar leave the remembered control as it was, so a command chosen from the menu still
        // knows where the user was working.
        if (now != nullptr && now->window() == &controls_.window && now != &controls_.menuBar)
            lastControlFocus_ = now;
        showEditState();
    });
    connect(&controls_.lblZC, &Label::changed, this, [this] { showEditState(); });
    for (TextBox& field : controls_.Text1) {
        field.installEventFilter(this);
        connect(&field, &TextBox::textChanged, this, [this] { showEditState(); });
    }
    // Only the main window's own cursor tells of its writes: the EPROM run fills empty
    // cells with "00" through a cursor of its own, and that is no edit of the user's.
    RecordCursor& cursor = panels_.tables.Data1Cursor;
    // One written record is wrapped as a StoredChange with a single entry, so typed records and
    // imports take the same way through the history.
    cursor.setWriteObserver([this, &cursor](const StoredRecordChange& change) {
        history_.recordStored(EntryStepName(change.table, change.record), cursor.databaseName(), {change});
        showEditState();
    });
    connect(&controls_.RUECK, &QAction::triggered, this, [this] { RUECK_Click(); });
    connect(&controls_.WIED, &QAction::triggered, this, [this] { WIED_Click(); });
    connect(&controls_.KOPI, &QAction::triggered, this, [this] { KOPI_Click(); });
    connect(&controls_.EINF, &QAction::triggered, this, [this] { EINF_Click(); });
    connect(&controls_.BEIN, &QAction::triggered, this, [this] { BEIN_Click(); });
    showEditState();
}

EditCommands::~EditCommands()
{
    // Cut by hand because ~QObject would do it too late: it runs after lastControlFocus_ and
    // history_ are gone, and a focus change in between would still call the lambda.
    disconnect(focusWatch_);
    // The observer is no Qt connection and would keep its pointer to this object, so it is
    // replaced by an empty one. The cursor must still exist here.
    panels_.tables.Data1Cursor.setWriteObserver({});
}

void EditCommands::recordMask(std::string name, const MaskGrid& before, const MaskGrid& after)
{
    history_.recordMask(std::move(name), before, after);
    showEditState();
}

void EditCommands::recordStored(const std::string& what, const StoredChange& change)
{
    history_.recordStored(TablesStepName(what, change), panels_.tables.Data1Cursor.databaseName(), change);
    showEditState();
}

// Opening the menu by its access key gives the menu bar the focus for a while.
const QWidget* EditCommands::controlWithFocus() const
{
    // The window's own focusWidget() remembers its control even while another window is active,
    // unlike QApplication::focusWidget(). The fallback is a QPointer and gives null once its
    // widget is deleted; null then matches no control in the two tests below.
    const QWidget* focus = controls_.window.focusWidget();
    return focus != nullptr && focus != &controls_.menuBar ? focus : lastControlFocus_.data();
}

bool EditCommands::maskHasFocus() const
{
    const QWidget* focus = controlWithFocus();
    for (const QWidget* part : controls_.maskParts)
        if (focus == part)
            return true;
    return false;
}

bool EditCommands::entriesHaveFocus() const
{
    const QWidget* focus = controlWithFocus();
    for (const TextBox& field : controls_.Text1)
        if (focus == &field)
            return true;
    return false;
}

std::string EditCommands::currentCharacterName() const
{
    return "Zeichen " + std::to_string(panels_.tables.Data1Cursor.position()) + " (Tabelle "
           + std::string(1, TableLetter(panels_.tables.selectedTable())) + ")";
}

void EditCommands::showEditState()
{
    const TableSelection& tables = panels_.tables;
    // Typed entries that differ from the record are stored first and are then the step.
    const bool typed = tables.pendingEditChangesRecord();
    // Uses the same name the step will get from the write observer once the entries are stored, so
    // the caption does not change when takeHistoryStep() stores them.
    const std::string undoName =
        typed ? EntryStepName(TableLetter(tables.selectedTable()), tables.Data1Cursor.position()) : history_.undoName();
    // Storing the typed entries records a new step, which discards the steps to do again, so redo
    // is already shown as having none.
    const std::string redoName = typed ? std::string() : history_.redoName();
    QAction& undo = controls_.RUECK;
    QAction& redo = controls_.WIED;
    undo.setText(WithKey(Named(QStringLiteral("&Rückgängig"), undoName), undo));
    undo.setEnabled(!undoName.empty());
    redo.setText(WithKey(Named(QStringLiteral("&Wiederholen"), redoName), redo));
    redo.setEnabled(!redoName.empty());
    // The defaults differ when neither side has the focus: copy then takes the current character,
    // paste goes to the mask. KOPI_Click() and EINF_Click() choose by the same tests, and captions
    // and handlers must stay in step.
    controls_.KOPI.setText(
        WithKey(Named(QStringLiteral("&Kopieren"), maskHasFocus() ? "Maske" : currentCharacterName()), controls_.KOPI));
    controls_.EINF.setText(
        WithKey(Named(QStringLiteral("&Einfügen"), entriesHaveFocus() ? "HEX-Eingabe" : "Maske"), controls_.EINF));
    controls_.BKOP.setEnabled(tables.Data1Cursor.isOpen());
    controls_.BEIN.setText(QStringLiteral("Bereich ein&fügen ab ") + ToQString(currentCharacterName()));
    controls_.BEIN.setEnabled(tables.Data1Cursor.isOpen() && tables.takesEntries());
}

void EditCommands::showStoredChange(const StoredChange& change)
{
    TableSelection& tables = panels_.tables;
    // A step may concern another table or record than the one on screen; the view then stays where
    // it is.
    if (!Touches(change, TableLetter(tables.selectedTable()), tables.Data1Cursor.position()))
        return;
    // The history writes to the workbook and not through this cursor, so the record is read again
    // before it is displayed.
    tables.Data1Cursor.reload();
    panels_.display.Anzeige();
}

// Typed entries are stored, as leaving the record would, before a step of the history:
// they are the newest step then.
void EditCommands::takeHistoryStep(bool back)
{
    if (editDepth_ > 0)
        return;
    const HandlerRun inside(editDepth_);
    const QString title = back ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederholen");
    RunShowingFailures([&] {
        // Comes before the name is read: the write observer records the stored entries as the
        // newest step, and undo then takes back exactly those. If storing throws, the error leaves
        // the lambda and no step is taken.
        panels_.tables.storePendingEdit();
        // Read before the step runs, because a stale step is already dropped when the exception
        // arrives and the history would then name a different one.
        const QString name = ToQString(back ? history_.undoName() : history_.redoName());
        try {
            back ? history_.undo() : history_.redo();
        } catch (const StaleStoredChange& error) {
            // Handled apart from other errors since the history has changed here: undo has dropped
            // this step and the earlier ones, redo this step and the later ones. With the errors
            // caught below, the step stays and can be tried again.
            Messages().ok(title,
                          QStringLiteral("„%1“ lässt sich nicht %2: %3\n\nDer Schritt und alle %4 sind "
                                         "aus dem Verlauf entfernt.")
                              .arg(name, back ? QStringLiteral("rückgängig machen") : QStringLiteral("wiederholen"),
                                   ToQString(error.what()),
                                   back ? QStringLiteral("früheren") : QStringLiteral("späteren")));
        } catch (const LumError& error) {
            Messages().ok(title, QStringLiteral("„%1“ ist nicht ausgeführt; der Schritt bleibt im Verlauf.\n\n%2")
                                     .arg(name, ToQString(error.what())));
        }
    });
    showEditState();
}

void EditCommands::RUECK_Click() { takeHistoryStep(true); }
void EditCommands::WIED_Click() { takeHistoryStep(false); }

// The mask, or the current character as its entry fields hold it, typing included.
void EditCommands::KOPI_Click()
{
    const CharacterCode code =
        maskHasFocus() ? panels_.mask.grid().code() : DisplayGridFromColumnTexts(panels_.tables.pendingCodes()).code();
    // The clipboard text carries the number as one byte, so the position has to lie within 0 to
    // 255.
    const auto number = static_cast<std::uint8_t>(panels_.tables.Data1Cursor.position());
    QGuiApplication::clipboard()->setText(ToQString(CharacterClipboardText(number, code)));
}

void EditCommands::EINF_Click()
{
    if (editDepth_ > 0)
        return;
    const HandlerRun inside(editDepth_);
    try {
        // Read before a target is chosen, so a clipboard that cannot be read as a character
        // changes neither side.
        const CharacterCode code = ReadClipboardCharacter(ClipboardText());
        if (entriesHaveFocus())
            pasteIntoEntries(code);
        else
            panels_.mask.paste(code);
    } catch (const ConvertError& error) {
        RefusePaste(error);
    }
    showEditState();
}

// Without an open workbook this gives false and shows no box, so false alone does not mean that a
// paste is possible; callers test isOpen() themselves.
bool EditCommands::refusesPasteIntoTable() const
{
    const TableSelection& tables = panels_.tables;
    if (!tables.Data1Cursor.isOpen() || tables.takesEntries())
        return false;
    Messages().ok(QStringLiteral("Einfügen"),
                  QStringLiteral("Die Tabelle „%1“ ist eingebaut und schreibgeschützt; eingefügt werden kann "
                                 "nur in die Tabellen K bis Z.")
                      .arg(QLatin1Char(TableLetter(tables.selectedTable()))));
    return true;
}

// The entry check runs when the record is left, and the entries are a step once they
// are stored.
void EditCommands::pasteIntoEntries(const CharacterCode& code)
{
    if (refusesPasteIntoTable() || !panels_.tables.Data1Cursor.isOpen())
        return;
    std::array<std::string, 8> texts;
    for (std::size_t column = 0; column < texts.size(); ++column)
        texts[column] = HexByteText(code[column]);
    // Nothing is written yet. If the codes differ from the record, showEditState() finds a pending
    // edit and offers it as the step to undo.
    panels_.tables.setPendingCodes(texts);
    panels_.display.Anzeige();
}

// The range lands from the current character on, as one import: one question before
// characters with codes are overwritten, one save, one step.
void EditCommands::BEIN_Click()
{
    TableSelection& tables = panels_.tables;
    if (editDepth_ > 0 || !tables.Data1Cursor.isOpen())
        return;
    const HandlerRun inside(editDepth_);
    RunShowingFailures([&] {
        try {
            if (refusesPasteIntoTable())
                return;
            // The clipboard is read and placed before anything is stored, so unusable text ends in
            // RefusePaste() with the workbook untouched.
            const std::vector<TableImport> imports{
                PlaceCharacters(ReadClipboardCharacters(ClipboardText()), TableLetter(tables.selectedTable()),
                                static_cast<std::uint8_t>(tables.Data1Cursor.position()))};
            // Typed entries go to the workbook first, so that the overwrite check sees them and
            // they form a step of their own, older than the paste. They stay stored even if the
            // user then declines to overwrite.
            tables.storePendingEdit();
            const auto workbook = WorkbookStore::open(tables.Data1Cursor.databaseName());
            if (MayOverwrite(CheckImport(*workbook, imports))) {
                // This write goes through the separately opened workbook, so the cursor's observer
                // does not report it: the step is recorded by hand and the cursor reloaded.
                recordStored("Einfügen", ApplyImport(*workbook, imports));
                tables.Data1Cursor.reload();
                panels_.display.Anzeige();
            }
        } catch (const ConvertError& error) {
            RefusePaste(error);
        }
    });
    showEditState();
}

// A clipboard that holds no whole character pastes into the one field as the field does
// itself, as if typed.
bool EditCommands::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<TextBox*>(watched);
    // Ctrl+V is also the key of EINF, but an editable line edit with the focus claims the standard
    // paste key for itself, so the key arrives here as a key press instead of triggering the
    // action.
    if (field != nullptr && !field->isLocked() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        try {
            const CharacterCode code = ReadClipboardCharacter(ClipboardText());
            pasteIntoEntries(code);
            // Consumes the key press; otherwise the field would insert the clipboard text as well.
            // After a ConvertError the event goes on to the field unchanged.
            return true;
        } catch (const ConvertError&) {}
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lum
