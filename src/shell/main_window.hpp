#pragma once

#include "display/colour_choice.hpp"
#include "display/display_panel.hpp"
#include "display/playback.hpp"
#include "mask/mask_panel.hpp"
#include "platform/form.hpp"
#include "shell/edit_commands.hpp"
#include "shell/main_window_controls.hpp"
#include "tables/table_selection.hpp"

#include <memory>
#include <string>

class QAction;
class QMenu;

namespace lum {

// The main window "Punktmatrixanzeige LUM": display panel, mask panel, the record cursor
// Data1 over the character workbook, and the menu. The window makes the controls and
// the menu; each subsystem's panel holds its model and handles the controls it works
// on, and the window passes each panel what it needs of the others; EditCommands works
// the menu "Bearbeiten". The controls are the window's own: from outside they are found
// by object name.
class LUM : public Form,
            private PanelControls,
            private ColourRowControls,
            private InformationRowControls,
            private EntryAndSelectionControls,
            private ToolsAndRunControls,
            private MaskKeyControls {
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
    QMenu* BEAR = nullptr;    // "Bearbeiten"
    QAction* RUECK = nullptr; // undo
    QAction* WIED = nullptr;  // redo
    QAction* KOPI = nullptr;  // copy the mask or the current character
    QAction* EINF = nullptr;  // paste into the mask or the entry fields
    QAction* BKOP = nullptr;  // copy a range of characters
    QAction* BEIN = nullptr;  // paste a range into the current user table

    TableSelection& tableSelection() { return tables_; }
    Playback& playback() { return playback_; }
    EditCommands& editCommands() { return *edit_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void stackPanels();
    void buildMenu();
    void wireEditing();
    bool kbdMaske_KeyPress(int key, Qt::KeyboardModifiers modifiers);

    void SCHL_Click();
    void Eprom_Click();
    void Import_Click();
    void Export_Click();
    void Laufschrift_Click();
    void HILF_Click();
    void HARD_Click();
    void AUTO_Click();
    void BKOP_Click();

    // The workbook the windows work on, where AppDataPlaces() puts it; set on loading.
    std::string WorkbookPath;
    DisplayPanel display_;
    ColourChoice colours_;
    MaskPanel mask_;
    TableSelection tables_;
    Playback playback_;
    // Made once the menu is there; the mask's steps reach it only later.
    std::unique_ptr<EditCommands> edit_;
};

} // namespace lum
