#pragma once

#include "display/colour_choice.hpp"
#include "display/display_panel.hpp"
#include "display/playback.hpp"
#include "mask/mask_panel.hpp"
#include "platform/form.hpp"
#include "shell/edit_history.hpp"
#include "shell/main_window_controls.hpp"
#include "tables/table_selection.hpp"

#include <QPointer>

#include <array>
#include <string>

class QAction;
class QMenu;

namespace lum {

// The main window "Punktmatrixanzeige LUM": display panel, mask panel, the record cursor
// Data1 over the character workbook, and the menu. The window makes the controls and
// the menu; each subsystem's panel holds its model and handles the controls it works
// on, and the window passes each panel what it needs of the others.
class LUM : public Form,
            public PanelControls,
            public ColourRowControls,
            public InformationRowControls,
            public EntryAndSelectionControls,
            public ToolsAndRunControls,
            public MaskKeyControls {
    Q_OBJECT
public:
    LUM();
    ~LUM() override;

    // Menu bar.
    QMenu* DATE = nullptr;
    QAction* SCHL = nullptr;
    QMenu* Code = nullptr;
    QAction* Eprom = nullptr;
    QAction* Import = nullptr;
    QAction* Export = nullptr;
    QAction* Laufschrift = nullptr;
    QMenu* INFO = nullptr;
    QAction* HILF = nullptr;
    QAction* HARD = nullptr;
    QAction* AUTO = nullptr;
    QMenu* BEAR = nullptr;   // "Bearbeiten"
    QAction* RUECK = nullptr; // undo
    QAction* WIED = nullptr;  // redo
    QAction* KOPI = nullptr;  // copy the mask or the current character
    QAction* EINF = nullptr;  // paste into the mask or the entry fields
    QAction* BKOP = nullptr;  // copy a range of characters
    QAction* BEIN = nullptr;  // paste a range into the current user table

    // The workbook the windows work on, where AppDataPlaces() puts it; set on loading.
    std::string WorkbookPath;

    void SCHL_Click();
    void Eprom_Click();
    void Import_Click();
    void Export_Click();
    void Laufschrift_Click();
    void HILF_Click();
    void HARD_Click();
    void AUTO_Click();
    void RUECK_Click();
    void WIED_Click();
    void KOPI_Click();
    void EINF_Click();
    void BKOP_Click();
    void BEIN_Click();

    DisplayPanel& displayPanel() { return display_; }
    MaskPanel& maskPanel() { return mask_; }
    TableSelection& tableSelection() { return tables_; }
    Playback& playback() { return playback_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    // Ctrl+V in an entry field takes a whole character into all eight.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stackPanels();
    void buildMenu();
    void wireEditing();
    std::array<std::string, 8> entryTexts() const;
    void handOver(const std::array<std::string, 8>& codes);

    // Where a copy is taken from and a paste goes: the mask while it or one of its
    // buttons has the focus, the entry fields while one of them has it.
    bool maskHasFocus() const;
    bool entriesHaveFocus() const;
    // The control with the focus, or while the menu bar has it, the control before.
    const QWidget* controlWithFocus() const;
    // The entry fields hold other codes than the current record: storing them is a step.
    bool entriesChangeTheRecord() const;
    std::string currentCharacterName() const; // "Zeichen 65 (Tabelle K)"
    // The menu entries name the step and the place they work on; undo and redo are
    // enabled only when there is something to do.
    void showEditState();
    // Typed entries are stored, as leaving the record would, before a step of the
    // history or a paste: they are the newest step then.
    void storeTypedEntries();
    void showStoredChange(const StoredChange& change);
    void recordStored(const std::string& what, const StoredChange& change);
    void takeHistoryStep(bool back);
    // A built-in table takes no paste: says so and gives true.
    bool refusesPasteIntoTable() const;
    void pasteIntoEntries(const CharacterCode& code);
    bool kbdMaske_KeyPress(int key, Qt::KeyboardModifiers modifiers);

    DisplayPanel display_;
    ColourChoice colours_;
    MaskPanel mask_;
    TableSelection tables_;
    Playback playback_;
    EditHistory history_;
    int editDepth_ = 0; // an edit handler waiting on a box takes no second one
    QMetaObject::Connection focusWatch_;
    QPointer<QWidget> lastControlFocus_;
};

} // namespace lum
