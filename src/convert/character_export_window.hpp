#pragma once

#include "convert/character_file.hpp"
#include "platform/form.hpp"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lum {

struct CharacterFormat;
struct TransferFormParts;

// "Zeichen exportieren": tables as a C header for firmware, text art, a PNG sheet or a
// PSF2 console font, with a preview of the first characters. The workbook is only read.
class CharacterExportWindow : public Form {
    Q_OBJECT
public:
    struct Context {
        std::string workbook;
        char table = 'A'; // proposed
    };

    CharacterExportWindow();
    ~CharacterExportWindow() override;

    void prepare(Context context);

    QLineEdit* txtTabellen = nullptr; // "K", "K,M,P" or "all"
    QComboBox* cboFormat = nullptr;
    QLineEdit* txtName = nullptr;
    QCheckBox* chkProgmem = nullptr;
    QCheckBox* chkZeilen = nullptr;
    QCheckBox* chkBit7Unten = nullptr;
    QSpinBox* spnPunkt = nullptr;
    QPushButton* cmdExportieren = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    std::unique_ptr<TransferFormParts> parts;

    // The chosen format, and the settings the controls stand for; settings() throws
    // ConvertError for a wrong table list.
    const CharacterFormat& format() const;
    CharacterFileSettings settings() const;

private:
    void buildControls();
    void enableOptions();
    void updatePreview();
    void cmdExportieren_Click();

    Context context_;
};

} // namespace lum
