#pragma once

#include "common/colors.hpp"
#include "convert/running_text.hpp"
#include "convert/running_text_export.hpp"
#include "convert/running_text_glyphs.hpp"
#include "platform/clock.hpp"
#include "platform/control_array.hpp"
#include "platform/form.hpp"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QTimer;

namespace lum {

class CheckBox;
class CommandButton;
class DotMatrixView;
class Frame;
class Label;
class OptionButton;
class PaintPacer;
class ScrollBar;
class TextBox;
class WorkbookStore;

// The window "Laufschrift": a text drawn by one table's characters on a row of modules,
// standing or running, and its export as a C header, raw bytes, an animated GIF or a PNG.
// It only reads the workbook. A run steps on the program's clock, woken by a timer,
// so the main window stays live.
class LUMF6 : public Form {
    Q_OBJECT
public:
    // Asks where an export goes: the title of the dialog, its file filter and the file
    // it suggests; nothing when the user cancels.
    using FileChooser = std::function<std::optional<std::filesystem::path>(const QString& title, const QString& filter,
                                                                           const std::filesystem::path& suggested)>;

    struct Context {
        std::string workbook;
        char table = 'A'; // proposed
    };

    LUMF6();
    ~LUMF6() override;

    // The workbook the window reads and the table it proposes; until then it shows
    // nothing.
    void prepare(Context context);
    // For the windows opened from now on; nothing goes back to the standard file dialog.
    static void setFileChooser(FileChooser chooser);

    // The controls, named as the window's layout names them.
    TextBox* txtText = nullptr;
    ScrollBar* hscTabelle = nullptr;
    Label* lblTabelle = nullptr;
    ScrollBar* hscModule = nullptr;
    Label* lblModule = nullptr;
    Frame* fraFarbe = nullptr;
    std::unique_ptr<ControlArray<OptionButton>> optFarbe; // rot, grün, gelb
    Frame* fraArt = nullptr;
    std::unique_ptr<ControlArray<OptionButton>> optArt; // stehend, spaltenweise, zeichenweise
    CheckBox* chkLeerspalte = nullptr;
    DotMatrixView* picVorschau = nullptr;
    ScrollBar* hscGeschwindigkeit = nullptr;
    Label* lblGeschwindigkeit = nullptr;
    CommandButton* cmdZurueck = nullptr;
    CommandButton* cmdStart = nullptr;
    CommandButton* cmdVor = nullptr;
    Label* lblSchritt = nullptr;
    Frame* fraAusgabe = nullptr;
    TextBox* txtName = nullptr;
    CheckBox* chkProgmem = nullptr;
    ScrollBar* hscPunkt = nullptr;
    Label* lblPunkt = nullptr;
    CommandButton* cmdHeader = nullptr;
    CommandButton* cmdBinaer = nullptr;
    CommandButton* cmdGif = nullptr;
    CommandButton* cmdPng = nullptr;
    CommandButton* cmdSchliessen = nullptr;
    Label* lblMeldung = nullptr;          // what the last export did
    CommandButton* cmdFirmware = nullptr; // opens "Firmware für Module" with these settings
    QTimer* tmrLauf = nullptr;            // only wakes the window; the clock decides

    // The handlers.
    void txtText_Change();
    void txtText_Enter();
    void hscTabelle_Change();
    void hscModule_Change();
    void optFarbe_Click(int index);
    void optArt_Click(int index);
    void chkLeerspalte_Click();
    void hscGeschwindigkeit_Change();
    void cmdStart_Click();
    void cmdVor_Click();
    void cmdZurueck_Click();
    void tmrLauf_Timer();
    void cmdHeader_Click();
    void cmdBinaer_Click();
    void cmdGif_Click();
    void cmdPng_Click();
    void cmdSchliessen_Click();
    void cmdFirmware_Click();

    bool isRunning() const { return running_; }
    std::size_t step() const { return step_; }
    const RunningText& runningText() const { return *text_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    static FileChooser fileChooser();
    void buildControls();
    void buildTextRow();
    void buildChoiceRow();
    void buildRunRow();
    void buildExportArea();

    char tableLetter() const;
    RunningTextLayout layout() const;
    std::chrono::milliseconds stepTime() const;
    Rgb litColour() const;
    RunningTextExport exportOptions(RunningTextFormat format) const;

    void readGlyphs(const std::vector<std::uint8_t>& codes);
    void rebuild(bool fromStart = true);
    void fitPreview();
    void showStep();
    void reportNewFaults();
    void moveBy(long steps);
    void stopRun();
    void wakeInTime();
    void exportAs(RunningTextFormat format, const QString& title);

    std::filesystem::path workbookPath_;
    std::shared_ptr<WorkbookStore> store_;
    QString acceptedText_;
    bool restoringText_ = false;
    TextGlyphs glyphs_;
    std::optional<RunningText> text_;
    std::set<std::string> reportedFaults_;
    std::string readFailure_; // the workbook's error last told
    std::size_t step_ = 0;

    bool running_ = false;
    Clock::TimePoint nextStepAt_{};
    std::unique_ptr<PaintPacer> pacer_;
};

} // namespace lum
