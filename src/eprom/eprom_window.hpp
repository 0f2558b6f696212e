#pragma once

#include "common/eprom_type.hpp"
#include "common/file_calls.hpp"
#include "platform/control_array.hpp"
#include "platform/form.hpp"
#include "tables/record_cursor.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>

class QCloseEvent;

namespace lum {

class BoundTextBox;
class CommandButton;
class DataControl;
class EpromByteSink;
class Frame;
class Label;
class Line;
class OptionButton;
class PaintPacer;
class ScrollBar;
class Shape;
class TextBox;

// Where the EPROM window finds the workbook and puts the image "EPR-COD": the user's
// workbook and the directory beside it (AppDataPlaces), unless a test points them
// elsewhere; a test may also let the image be written through system calls that fail.
struct EpromWindowFiles {
    std::filesystem::path workbook;
    std::filesystem::path imageDirectory;
    const FileCalls* imageFileCalls = &SystemFileCalls();

    static EpromWindowFiles ofThisProgram();
};

// The EPROM window "EPROM-Erstellung": the type of EPROM, the table of each of its
// banks, and the run that writes the image file, with its own record cursor datHEX.
class LUMF5 : public Form {
    Q_OBJECT

    // Declared before the cursor: a cursor that could not close at the unload tries again
    // when it goes, and still finds its bound boxes.
    std::vector<std::unique_ptr<BoundTextBox>> boundBoxes_;

public:
    LUMF5();
    ~LUMF5() override;

    // Files for the windows opened from now on; nothing goes back to the program's
    // own places.
    static void setFiles(std::optional<EpromWindowFiles> files);

    // Marks the banks of the selected type and takes its bank count.
    void UPEprom();
    // Shows the address range of the bank in work and the address of the record in work.
    void UPText();

    // Runs after every byte of a run, with the place of that byte, just before the
    // window's events run; lets a test act at an exact moment of a run.
    using ByteObserver = std::function<void(int bank, int record, int field)>;
    void setByteObserver(ByteObserver observer) { byteObserver_ = std::move(observer); }

    int bankCount() const { return type_.bankCount(); }
    bool isRunning() const { return running_; }
    // True while a run holds the window's repaints to the screen's pace; never while a
    // message box is open.
    bool isPacingRepaints() const;

    // The controls, named as the window's layout names them.
    TextBox* txtHexausgabe = nullptr;
    TextBox* txtAdresse = nullptr;
    std::unique_ptr<ControlArray<TextBox>> Text1;
    std::unique_ptr<ControlArray<Label>> Label1;
    std::unique_ptr<ControlArray<Label>> lblBereich;
    std::unique_ptr<ControlArray<Label>> lblTabelle;
    std::unique_ptr<ControlArray<ScrollBar>> scrBereich;
    std::unique_ptr<ControlArray<Shape>> Shape1;
    CommandButton* cmdCode = nullptr;
    Frame* fraEprom = nullptr;
    std::unique_ptr<ControlArray<OptionButton>> optEprom;
    CommandButton* cmdSchließen = nullptr;
    DataControl* datHEXControl = nullptr;
    std::vector<Line*> frameLines;

    // The window's own cursor over the character workbook.
    RecordCursor datHEX;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;

private:
    static EpromWindowFiles chosenFiles();
    void buildControls();
    void buildAddressArea();
    void buildHeadings();
    void buildBankSelection();
    void buildGenerationArea();
    void buildFrameLines();

    void scrBereich_Change();
    void optEprom_Click(int index);
    void cmdCode_Click();
    void writeImage(EpromByteSink& image, const QPointer<LUMF5>& alive);
    void cmdSchließen_Click();

    // The parts of a run that touch the window.
    void showBankBegun(int bank);
    void showRecordBegun(int bank, int record);
    void colourProgressRow(int record);
    void clearProgressRow();
    bool escapeSeen();
    void endRun();
    void showFailure(const std::string& message);

    EpromWindowFiles files_;
    ByteObserver byteObserver_;
    EpromType type_{0};
    bool inSelectorChange_ = false;

    bool running_ = false;
    bool abortFlag_ = false;
    bool closeAfterRun_ = false;
    bool discardImage_ = false; // the window was closed during the run
    PaintPacer* pacer_ = nullptr;
    int bankInWork_ = 0;
    int recordInWork_ = 0;
};

} // namespace lum
