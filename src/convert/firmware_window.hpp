#pragma once

#include "convert/firmware_call.hpp"
#include "platform/form.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lum {

class DotMatrixView;

// "Firmware für Module": a firmware folder for a chain of MAX7219 modules that shows the
// running text, a timed run, one character per module or the wiring test picture, as an
// Arduino sketch or plain AVR C. The workbook is only read.
class FirmwareWindow : public Form {
    Q_OBJECT
public:
    struct Context {
        std::string workbook;
        FirmwareContent content; // the settings the opening window has
    };
    // Asks for the folder the firmware folder goes into; empty when the user cancels.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title)>;

    FirmwareWindow();
    ~FirmwareWindow() override;

    void prepare(Context context);
    static FolderChooser& folderChooser();

    QComboBox* cboInhalt = nullptr; // Laufschrift, Ablauf, Zeichen je Modul, Testbild
    QLineEdit* txtTabelle = nullptr;
    QLineEdit* txtText = nullptr;
    QSpinBox* spnModule = nullptr;
    QComboBox* cboArt = nullptr; // stehend, spaltenweise, zeichenweise
    QCheckBox* chkLeerspalte = nullptr;
    QSpinBox* spnZeit = nullptr; // ms per step
    QSpinBox* spnVon = nullptr;
    QSpinBox* spnBis = nullptr;
    QComboBox* cboForm = nullptr; // Arduino-Sketch, AVR-C
    QLineEdit* txtName = nullptr;
    QComboBox* cboVerdrahtung = nullptr; // spalten, zeilen
    QCheckBox* chkLinksRechts = nullptr;
    QCheckBox* chkObenUnten = nullptr;
    QComboBox* cboModul1 = nullptr; // links, rechts
    QSpinBox* spnHelligkeit = nullptr;
    QSpinBox* spnCsPin = nullptr;
    QLineEdit* txtCs = nullptr;
    QComboBox* cboController = nullptr;
    QSpinBox* spnTakt = nullptr;          // Hz
    DotMatrixView* picVorschau = nullptr; // what the modules show at step spnSchritt
    QSpinBox* spnSchritt = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdSchreiben = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    // The call the controls stand for, read as the command line reads its own; throws
    // UsageError.
    FirmwareCall call(const std::string& folder) const;

private:
    void buildControls();
    void addContentRows(QFormLayout* form);
    void addTargetRows(QFormLayout* form);
    void addPreviewRows(QFormLayout* form);
    void connectControls();
    void updateStatus();
    void showStep(const FirmwareFrames& frames);
    void cmdSchreiben_Click();

    std::string workbook_;
};

} // namespace lum
