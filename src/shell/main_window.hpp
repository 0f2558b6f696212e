#pragma once

#include "display/colour_choice.hpp"
#include "display/display_panel.hpp"
#include "display/playback.hpp"
#include "mask/mask_panel.hpp"
#include "platform/form.hpp"
#include "shell/main_window_controls.hpp"
#include "tables/table_selection.hpp"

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
            public ToolsAndRunControls {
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

    DisplayPanel& displayPanel() { return display_; }
    MaskPanel& maskPanel() { return mask_; }
    TableSelection& tableSelection() { return tables_; }
    Playback& playback() { return playback_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void stackPanels();
    void buildMenu();
    std::array<std::string, 8> entryTexts() const;
    void handOver(const std::array<std::string, 8>& codes);

    DisplayPanel display_;
    ColourChoice colours_;
    MaskPanel mask_;
    TableSelection tables_;
    Playback playback_;
};

} // namespace lum
