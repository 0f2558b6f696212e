#pragma once

#include "convert/character_range.hpp"
#include "convert/glyph_table.hpp"
#include "platform/form.hpp"

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QPushButton;

namespace lum {

struct TransferFormParts;

// "Bereich kopieren": a range of characters of any table onto the clipboard as text art,
// with a preview. The workbook is only read; the range is pasted into a user table from
// the main window.
class CharacterCopyWindow : public Form {
    Q_OBJECT
public:
    struct Context {
        std::string workbook;
        char table = 'A';           // proposed
        std::uint8_t character = 0; // proposed first and last
    };

    CharacterCopyWindow();
    ~CharacterCopyWindow() override;

    void prepare(Context context);

    QComboBox* cboTabelle = nullptr;
    QPushButton* cmdKopieren = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    std::unique_ptr<TransferFormParts> parts;

private:
    void buildControls();
    char chosenTable() const;
    // The characters the controls choose, read from the workbook now.
    GlyphTable chosenCharacters() const;
    CharacterRange chosenRange() const;
    void updatePreview();
    void cmdKopieren_Click();

    Context context_;
};

} // namespace lum
