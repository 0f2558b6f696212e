/*
 * Lets the user pick a table and a range of characters, previews them and puts them on the
 * clipboard as text art. prepare() has to run before the window is used, since it supplies the
 * workbook path that each read needs. Changes of the controls lead to updatePreview, which also
 * switches the copy button on or off. The click reads the characters again instead of keeping
 * those of the preview, and closes the window only after a successful copy.
 */
#include "convert/character_copy_window.hpp"

#include "convert/character_clipboard.hpp"
#include "convert/table_codes.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/qt_adapters.hpp"
#include "tables/workbook_store.hpp"

#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace lum {

CharacterCopyWindow::CharacterCopyWindow()
{
    setObjectName(QStringLiteral("BereichKopieren"));
    setWindowTitle(QStringLiteral("Bereich kopieren"));
    setWindowModality(Qt::ApplicationModal);
    buildControls();
}

// Defined here because the header only declares TransferFormParts, and the unique_ptr needs the
// whole type to delete it.
CharacterCopyWindow::~CharacterCopyWindow() = default;

void CharacterCopyWindow::buildControls()
{
    QWidget& area = client();
    auto* form = new QFormLayout;
    cboTabelle = new QComboBox(&area);
    cboTabelle->setObjectName(QStringLiteral("cboTabelle"));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cboTabelle->addItem(QString(QLatin1Char(letter)));
    form->addRow(QStringLiteral("&Tabelle"), cboTabelle);
    parts = std::make_unique<TransferFormParts>(area, *form);

    const FormButtons buttons =
        FinishTransferForm(*this, form, QStringLiteral("&Kopieren"), QStringLiteral("cmdKopieren"), 360);
    cmdKopieren = buttons.action;
    cmdAbbrechen = buttons.cancel;

    // Connected after the table list is filled: the first item added to an empty combo box already
    // signals a change, which would ask for a preview without a workbook.
    connect(cmdKopieren, &QPushButton::clicked, this, [this] { cmdKopieren_Click(); });
    connect(cboTabelle, &QComboBox::currentIndexChanged, this, [this] { updatePreview(); });
    for (QSpinBox* box : {parts->first, parts->last})
        connect(box, &QSpinBox::valueChanged, this, [this] { updatePreview(); });
}

void CharacterCopyWindow::prepare(Context context)
{
    // Stored before the controls are set, because their change signals run updatePreview at once,
    // and that reads context_.
    context_ = std::move(context);
    cboTabelle->setCurrentIndex(cboTabelle->findText(QString(QLatin1Char(context_.table))));
    parts->first->setValue(context_.character);
    parts->last->setValue(context_.character);
    // Needed although the setters signal changes: a control that already shows the proposed value
    // stays silent, as for table A in a fresh window.
    updatePreview();
}

// Relies on an entry being selected; at(0) of an empty text is not allowed.
char CharacterCopyWindow::chosenTable() const { return cboTabelle->currentText().at(0).toLatin1(); }

// A last number below the first copies the first character alone.
CharacterRange CharacterCopyWindow::chosenRange() const
{
    // First 70 and last 65 give the range 70 to 70.
    return {static_cast<std::uint8_t>(parts->first->value()),
            static_cast<std::uint8_t>(std::max(parts->first->value(), parts->last->value()))};
}

GlyphTable CharacterCopyWindow::chosenCharacters() const
{
    // The workbook is opened anew for each read, so the window holds no store between two events.
    return ReadTableCharacters(*WorkbookStore::open(context_.workbook), chosenTable(), chosenRange());
}

void CharacterCopyWindow::updatePreview()
{
    // Catches everything derived from std::exception, as the function runs from signal handlers,
    // which exceptions must not leave. The problem is shown in the window and copying stays barred
    // until a later preview succeeds.
    try {
        parts->showPreview(chosenCharacters());
        const std::vector<std::string> notices =
            NoByteCellNotices(*WorkbookStore::open(context_.workbook), chosenTable(), chosenRange());
        if (!notices.empty())
            parts->showNote(ToQString(DescribeNoByteCells(notices)));
        cmdKopieren->setEnabled(true);
    } catch (const std::exception& error) {
        parts->showProblem(ToQString(error.what()));
        cmdKopieren->setEnabled(false);
    }
}

void CharacterCopyWindow::cmdKopieren_Click()
{
    // The text is complete before the clipboard is touched, so a failed read leaves its old
    // content in place and the window open with the reason.
    try {
        const std::string text = CharactersClipboardText(chosenTable(), chosenCharacters());
        QGuiApplication::clipboard()->setText(ToQString(text));
    } catch (const std::exception& error) {
        parts->showProblem(ToQString(error.what()));
        return;
    }
    unload();
}

} // namespace lum
