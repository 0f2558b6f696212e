#pragma once

#include "convert/cli/table_call.hpp"
#include "platform/form.hpp"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lum {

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

    // The call the controls stand for; throws UsageError for a wrong table list.
    TableCall call() const;

private:
    void buildControls();
    void updatePreview();
    void cmdExportieren_Click();

    Context context_;
};

} // namespace lum
