#pragma once

#include "convert/character_file.hpp"
#include "convert/table_import.hpp"
#include "platform/form.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lum {

struct CharacterFormat;
struct TransferFormParts;

// "Zeichen importieren": characters from a font, text art, a PNG sheet or an EPROM dump
// into a user table, with a preview of what the file gives. Nothing is written before
// "Importieren", and characters that hold codes are overwritten only when the user says
// so; the import is one save of the workbook.
class CharacterImportWindow : public Form {
    Q_OBJECT
public:
    // What the window works on, given by the main window each time it opens it.
    struct Context {
        std::string workbook;
        char table = 'K'; // proposed target
        // Before the import: the main window's typed entries go into the workbook.
        std::function<void()> beforeImport;
        // After it: the main window shows the new content of its current record and
        // keeps what the import changed, to take it back.
        std::function<void(const StoredChange& written)> afterImport;
    };

    CharacterImportWindow();
    ~CharacterImportWindow() override;

    void prepare(Context context);

    QLineEdit* txtDatei = nullptr;
    QPushButton* cmdDurchsuchen = nullptr;
    QComboBox* cboFormat = nullptr;
    QComboBox* cboTabelle = nullptr;
    QLineEdit* txtBaenke = nullptr;
    QCheckBox* chkUnicode = nullptr;
    QSpinBox* spnGroesse = nullptr;
    QSpinBox* spnGrundlinie = nullptr;
    QSpinBox* spnVersatz = nullptr;
    QCheckBox* chkAbschneiden = nullptr;
    QSpinBox* spnSchwelle = nullptr;
    QPushButton* cmdImportieren = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    std::unique_ptr<TransferFormParts> parts;

    // The chosen format, and the settings the controls stand for.
    const CharacterFormat& format() const;
    CharacterFileSettings settings() const;

private:
    void buildControls();
    // Picks the format of the chosen file from its content and name.
    void chooseFormatOfFile();
    void enableOptions();
    void cmdDurchsuchen_Click();
    void cmdImportieren_Click();
    // Reads the file as the controls say and shows the first characters, or why not.
    void updatePreview();
    std::optional<std::vector<TableImport>> readFile();

    Context context_;
};

} // namespace lum
