#pragma once

#include "convert/glyph_table.hpp"
#include "convert/table_import.hpp"

#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QFormLayout;
class QPushButton;
class QLabel;
class QScrollArea;
class QSpinBox;
class QWidget;

namespace lum {

class DotMatrixView;

// What the import and export windows share: the range of character numbers, the preview
// of the chosen characters on LED-like dots (scrolled when they are more than it shows
// at once), and the lines that say what is wrong or what was done. Those lines have
// their room from the start, so the window does not change when a message comes or goes.
struct TransferFormParts {
    // Adds the rows "Zeichen von … bis …" and the preview to the form.
    TransferFormParts(QWidget& parent, QFormLayout& form);

    QSpinBox* first;
    QSpinBox* last;
    DotMatrixView* preview;
    QScrollArea* previewArea;
    QLabel* status;

    // The characters of the table, with a gap after each; the status line empty.
    void showPreview(const GlyphTable& characters);
    // Nothing to preview: the reason in the status line.
    void showProblem(const QString& problem);
    // Something the user should know that does not stop the transfer.
    void showNote(const QString& note);
};

// Asks whether characters that hold codes may be overwritten; true also when there are none.
bool MayOverwrite(const std::vector<Overwrite>& overwrites);

class Form;
struct CharacterFormat;

// The format a window's format list shows: its items carry the format ids.
const CharacterFormat& ChosenFormat(const QComboBox& formats);

// The action button and "Abbrechen" under the form, both laid out in the window's client
// area and the window sized to them; "Abbrechen", and Escape, unload the window. A form
// too tall for three quarters of the screen scrolls when `scrollsWhenTall`, so that the
// window stays wholly on the screen at any scale.
struct FormButtons {
    QPushButton* action;
    QPushButton* cancel;
};
FormButtons FinishTransferForm(Form& window, QFormLayout* form, const QString& actionCaption, const QString& actionName,
                               int minimumWidth, bool scrollsWhenTall = false);

// Asks for a file: the standard file dialogs unless a test puts its own in place. An
// empty text means the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;
FileChooser& OpenFileChooser();
FileChooser& SaveFileChooser();

} // namespace lum
