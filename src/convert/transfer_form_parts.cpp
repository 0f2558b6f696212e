/*
 * Builds the widgets that the transfer windows have in common and lays the finished form out with
 * its buttons. The constructor adds the range, preview and status rows and fixes the sizes of the
 * last two; showPreview, showProblem and showNote then change only their content.
 * FinishTransferForm belongs after the last row has been added, because it measures the labels and
 * the whole form to size the window. The two file choosers are shared, replaceable function
 * objects.
 */
#include "convert/transfer_form_parts.hpp"

#include "convert/character_format.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/form.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QSpinBox>
#include <algorithm>
#include <stdexcept>

namespace lum {

namespace {

// At 8 columns a character, the visible part is 64 columns wide.
constexpr std::size_t kPreviewCharacters = 8; // shown at once; the rest by scrolling
constexpr int kStatusLines = 3;

QSpinBox* CharacterNumberBox(QWidget& parent, const QString& name, int value)
{
    auto* box = new QSpinBox(&parent);
    box->setObjectName(name);
    // The range comes first: a new QSpinBox ends at 99 and would cut the value 255 down to that.
    box->setRange(0, 255);
    box->setValue(value);
    return box;
}

} // namespace

// The preview starts without a parent; setWidget below hands it to the scroll area, which then
// owns it.
TransferFormParts::TransferFormParts(QWidget& parent, QFormLayout& form)
    : first(CharacterNumberBox(parent, QStringLiteral("first"), 0)),
      last(CharacterNumberBox(parent, QStringLiteral("last"), 255)),
      preview(new DotMatrixView(nullptr, QStringLiteral("preview"))), previewArea(new QScrollArea(&parent)),
      status(new QLabel(&parent))
{
    auto* range = new QHBoxLayout;
    range->addWidget(first);
    auto* lastLabel = new QLabel(QStringLiteral("bi&s"), &parent);
    lastLabel->setBuddy(last);
    range->addWidget(lastLabel);
    range->addWidget(last);
    range->addStretch();
    // A row that holds a layout gets no buddy by itself: the access key needs one.
    auto* firstLabel = new QLabel(QStringLiteral("Zeichen &von"), &parent);
    firstLabel->setBuddy(first);
    form.addRow(firstLabel, range);

    preview->setDotSize(5);
    // Dark dots for a full visible width give the preview the size from which the scroll area's
    // fixed size is taken below.
    preview->setColumns(std::vector<std::uint8_t>(8 * kPreviewCharacters, 0));
    preview->resize(preview->sizeHint());
    previewArea->setObjectName(QStringLiteral("previewArea"));
    previewArea->setWidget(preview);
    previewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that its height can be part of the fixed size and longer previews do not
    // lose dots to it.
    previewArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int frame = 2 * previewArea->frameWidth();
    previewArea->setFixedSize(preview->width() + frame,
                              preview->height() + frame + previewArea->horizontalScrollBar()->sizeHint().height());
    form.addRow(QStringLiteral("V&orschau"), previewArea);
    status->setObjectName(QStringLiteral("status"));
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status->setFixedHeight(kStatusLines * status->fontMetrics().lineSpacing());
    // Ignored keeps a long message from widening the window; it wraps within the width the form
    // has.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    form.addRow(status);
}

// Empties the status line, so a note about the same characters has to be shown after this call.
void TransferFormParts::showPreview(const GlyphTable& characters)
{
    std::vector<std::uint8_t> columns;
    for (const auto& [number, code] : characters)
        columns.insert(columns.end(), code.begin(), code.end());
    // Pads with dark columns up to the visible width: 3 characters give 24 columns and are filled
    // up to 64, while 10 give 80 and stay as they are.
    columns.resize(std::max(columns.size(), 8 * kPreviewCharacters), 0);
    preview->setColumns(std::move(columns));
    // The scroll area does not resize its widget by itself; without this the scroll range would
    // remain that of the previous preview.
    preview->resize(preview->sizeHint());
    // Back to the first character, wherever the previous preview was scrolled to.
    previewArea->horizontalScrollBar()->setValue(0);
    status->clear();
}

void TransferFormParts::showProblem(const QString& problem)
{
    // Dark dots replace the old preview, so that no characters stand beside a message saying there
    // are none to transfer.
    preview->setColumns(std::vector<std::uint8_t>(8 * kPreviewCharacters, 0));
    preview->resize(preview->sizeHint());
    status->setStyleSheet(QStringLiteral("color: #b00000"));
    status->setText(problem);
}

void TransferFormParts::showNote(const QString& note)
{
    // Takes away the red that an earlier showProblem left on the label. The preview stays as it
    // is.
    status->setStyleSheet(QString());
    status->setText(note);
}

bool MayOverwrite(const std::vector<Overwrite>& overwrites)
{
    // With nothing to overwrite, the || ends here and no question appears.
    return overwrites.empty()
           || Messages().yesNo(QStringLiteral("Zeichen überschreiben"),
                               QStringLiteral("Diese Zeichen enthalten schon Codes:\n%1\n\nSollen sie "
                                              "überschrieben werden?")
                                   .arg(ToQString(DescribeOverwrites(overwrites))));
}

const CharacterFormat& ChosenFormat(const QComboBox& formats)
{
    const CharacterFormat* chosen = FindCharacterFormat(ToStdString(formats.currentData().toString()));
    // The list's items are expected to come from the format table, so a miss is a programming
    // error and not something the user can put right.
    if (chosen == nullptr)
        throw std::logic_error("a format list holds a format the format table lacks");
    return *chosen;
}

// Takes over form, which goes into a layout or widget of the client area here. The returned
// buttons belong to that area and last as long as it does.
FormButtons FinishTransferForm(Form& window, QFormLayout* form, const QString& actionCaption, const QString& actionName,
                               int minimumWidth, bool scrollsWhenTall)
{
    QWidget& area = window.client();
    FormButtons buttons{new QPushButton(actionCaption, &area), new QPushButton(QStringLiteral("Abbre&chen"), &area)};
    buttons.action->setObjectName(actionName);
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.action);
    row->addWidget(buttons.cancel);
    // Some room right of each label: drawn at a fractional scale, a caption can come out
    // a little wider than its measure, and the field beside it would cut its last letter.
    for (int formRow = 0; formRow < form->rowCount(); ++formRow)
        if (QLayoutItem* item = form->itemAt(formRow, QFormLayout::LabelRole))
            if (auto* label = qobject_cast<QLabel*>(item->widget()))
                label->setMinimumWidth(label->sizeHint().width() + label->fontMetrics().averageCharWidth());
    auto* column = new QVBoxLayout(&area);
    if (!scrollsWhenTall) {
        column->addLayout(form);
        column->addLayout(row);
        // The size the layout asks for, but no narrower than minimumWidth.
        window.resize(area.sizeHint().expandedTo(QSize(minimumWidth, 0)));
    } else {
        auto* rows = new QWidget;
        // Moves the form's widgets into rows, so that they scroll together while the buttons stay
        // outside, in view.
        rows->setLayout(form);
        auto* scroll = new QScrollArea(&area);
        scroll->setObjectName(QStringLiteral("scrFormular"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The area itself is no stop for the Tab key; the fields in it still are.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(rows);
        column->addWidget(scroll);
        column->addLayout(row);
        const QSize wanted = rows->sizeHint();
        // Sideways scrolling is off, so the width has to hold the whole form and the vertical bar
        // beside it.
        scroll->setMinimumWidth(wanted.width() + scroll->verticalScrollBar()->sizeHint().width());
        const QScreen* screen = window.screen();
        const int highest = screen ? screen->availableGeometry().height() * 3 / 4 : wanted.height();
        const int buttonsHeight = row->sizeHint().height() + 3 * column->spacing();
        // With 1000 pixels available, highest is 750. If buttonsHeight is 60, a form of 900 gets
        // 690 and the window 750, and the form scrolls; a form of 400 gives a window of 460.
        window.resize(QSize(std::max(minimumWidth, scroll->minimumWidth() + 2 * column->spacing()),
                            std::min(wanted.height(), highest - buttonsHeight) + buttonsHeight));
    }
    // With the window as context, the connection ends when the window is destroyed, so the
    // captured reference is not used after that.
    QObject::connect(buttons.cancel, &QPushButton::clicked, &window, [&window] { window.unload(); });
    window.setEscapeButton(*buttons.cancel);
    return buttons;
}

// Returns the one shared chooser by reference: assigning to it changes the dialog for every later
// caller until it is set back.
FileChooser& OpenFileChooser()
{
    static FileChooser chooser = [](QWidget* parent, const QString& title, const QString& filter) {
        return AskForFileToOpen(parent, QStringLiteral("Zeichen"), title, filter);
    };
    return chooser;
}

// Replaced independently of the chooser for opening.
FileChooser& SaveFileChooser()
{
    static FileChooser chooser = [](QWidget* parent, const QString& title, const QString& filter) {
        return AskForFileToSave(parent, QStringLiteral("Export"), title, filter);
    };
    return chooser;
}

} // namespace lum
