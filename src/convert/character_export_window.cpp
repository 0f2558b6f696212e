/*
 * Exports a range of characters from one or more tables to a file in a chosen format. settings()
 * gathers the controls into one request, used by both the preview and the export, so both follow
 * the same rules. prepare() supplies the workbook and the proposed table and must run before the
 * window is used. The export reads the tables, converts them in memory and only then replaces the
 * target file. The window stays open afterwards and reports the result.
 */
#include "convert/character_export_window.hpp"

#include "common/lum_error.hpp"
#include "common/number_text.hpp"
#include "convert/character_format.hpp"
#include "convert/table_codes.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lum {

CharacterExportWindow::CharacterExportWindow()
{
    setObjectName(QStringLiteral("ZeichenExport"));
    setWindowTitle(QStringLiteral("Zeichen exportieren"));
    setWindowModality(Qt::ApplicationModal);
    buildControls();
}

// Stands here, where TransferFormParts is a complete type, as the unique_ptr to it requires.
CharacterExportWindow::~CharacterExportWindow() = default;

void CharacterExportWindow::buildControls()
{
    QWidget& area = client();
    auto* form = new QFormLayout;
    txtTabellen = new QLineEdit(QStringLiteral("A"), &area);
    txtTabellen->setObjectName(QStringLiteral("txtTabellen"));
    txtTabellen->setToolTip(QStringLiteral("Ein Buchstabe, mehrere wie K,M,P oder all"));
    form->addRow(QStringLiteral("&Tabellen"), txtTabellen);
    cboFormat = new QComboBox(&area);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    // Each entry carries the format's id as its data beside the visible name, so the choice need
    // not be found again by its label.
    for (const CharacterFormat* format : TableWritingFormats())
        cboFormat->addItem(ToQString(std::string(format->writeName)), ToQString(std::string(format->id)));
    form->addRow(QStringLiteral("&Format"), cboFormat);
    parts = std::make_unique<TransferFormParts>(area, *form);

    txtName = new QLineEdit(QStringLiteral("lum_table"), &area);
    txtName->setObjectName(QStringLiteral("txtName"));
    form->addRow(QStringLiteral("&Name des Feldes (C)"), txtName);
    chkProgmem = new QCheckBox(QStringLiteral("Im Flash ablegen (&PROGMEM)"), &area);
    chkProgmem->setObjectName(QStringLiteral("chkProgmem"));
    form->addRow(chkProgmem);
    chkZeilen = new QCheckBox(QStringLiteral("&Zeilenbytes statt Spaltenbytes"), &area);
    chkZeilen->setObjectName(QStringLiteral("chkZeilen"));
    form->addRow(chkZeilen);
    chkBit7Unten = new QCheckBox(QStringLiteral("&Bit 7 ist der untere Punkt"), &area);
    chkBit7Unten->setObjectName(QStringLiteral("chkBit7Unten"));
    form->addRow(chkBit7Unten);
    spnPunkt = new QSpinBox(&area);
    spnPunkt->setObjectName(QStringLiteral("spnPunkt"));
    spnPunkt->setRange(4, 24);
    spnPunkt->setValue(10);
    form->addRow(QStringLiteral("P&unktgröße (PNG)"), spnPunkt);

    const FormButtons buttons =
        FinishTransferForm(*this, form, QStringLiteral("&Exportieren …"), QStringLiteral("cmdExportieren"), 420);
    cmdExportieren = buttons.action;
    cmdAbbrechen = buttons.cancel;

    connect(cmdExportieren, &QPushButton::clicked, this, [this] { cmdExportieren_Click(); });
    connect(txtTabellen, &QLineEdit::textChanged, this, [this] { updatePreview(); });
    // The options come first, then the preview, as both depend on the chosen format's window
    // state.
    connect(cboFormat, &QComboBox::currentIndexChanged, this, [this] {
        enableOptions();
        updatePreview();
    });
    // The first format was selected while the list was being filled, before the signal was
    // connected, so the options have to be matched to it once by hand.
    enableOptions();
    for (QSpinBox* box : {parts->first, parts->last})
        connect(box, &QSpinBox::valueChanged, this, [this] { updatePreview(); });
}

void CharacterExportWindow::prepare(Context context)
{
    // Set before the text field, whose change signal starts a preview that reads the workbook path
    // from here.
    context_ = std::move(context);
    // Only the table is proposed anew; the range, the format and the other options keep what the
    // controls hold.
    txtTabellen->setText(QString(QLatin1Char(context_.table)));
    // Called directly because setting the text already shown sends no signal, as with the initial
    // "A".
    updatePreview();
}

const CharacterFormat& CharacterExportWindow::format() const { return ChosenFormat(*cboFormat); }

// Exceptions from the parsing go to the caller; updatePreview and cmdExportieren_Click both call
// this inside their try blocks.
CharacterFileSettings CharacterExportWindow::settings() const
{
    CharacterFileSettings chosen;
    // Blanks around the entry are dropped first, so " K,M " is parsed as "K,M".
    chosen.tables = ParseTableLetters(ToStdString(txtTabellen->text().trimmed()), false);
    // The two numbers are joined into text such as "65-70", so that CharacterRange::parse applies
    // its own rules to them, also when the last is below the first.
    chosen.range =
        CharacterRange::parse(std::to_string(parts->first->value()) + "-" + std::to_string(parts->last->value()));
    chosen.arrayName = ToStdString(txtName->text().trimmed());
    chosen.progmem = chkProgmem->isChecked();
    chosen.rowBytes = chkZeilen->isChecked();
    chosen.bit7AtBottom = chkBit7Unten->isChecked();
    chosen.dotSize = spnPunkt->value();
    return chosen;
}

// Only the options the chosen format looks at can be changed.
void CharacterExportWindow::enableOptions()
{
    // Disabling a control does not clear it: the value returns when a format that uses it is
    // chosen, and settings() reads it in either case.
    const CharacterFormat& chosen = format();
    txtName->setEnabled(chosen.applies(FormatOption::ArrayName));
    chkProgmem->setEnabled(chosen.applies(FormatOption::Progmem));
    chkZeilen->setEnabled(chosen.applies(FormatOption::RowBytes));
    chkBit7Unten->setEnabled(chosen.applies(FormatOption::Bit7AtBottom));
    spnPunkt->setEnabled(chosen.applies(FormatOption::DotSize));
}

void CharacterExportWindow::updatePreview()
{
    try {
        const CharacterFileSettings asked = settings();
        const auto workbook = WorkbookStore::open(context_.workbook);
        // The preview shows the first table only; for "K,M,P" that is K. front() needs at least
        // one letter in the parsed list.
        parts->showPreview(ReadTableCharacters(*workbook, asked.tables.front(), asked.range));
        std::vector<std::string> notices;
        // Unlike the preview, the notices cover each chosen table, so a cell in P is reported
        // although only K is shown.
        for (char letter : asked.tables) {
            const std::vector<std::string> more = NoByteCellNotices(*workbook, letter, asked.range);
            notices.insert(notices.end(), more.begin(), more.end());
        }
        if (!notices.empty())
            parts->showNote(ToQString(DescribeNoByteCells(notices)));
        // Switched on again here, since an earlier failure, such as a half-typed table list, may
        // have switched it off.
        cmdExportieren->setEnabled(true);
    } catch (const std::exception& error) {
        parts->showProblem(ToQString(error.what()));
        cmdExportieren->setEnabled(false);
    }
}

void CharacterExportWindow::cmdExportieren_Click()
{
    try {
        // Taken before the file dialog opens, so an entry that cannot be parsed is reported before
        // the user picks a file name.
        const CharacterFileSettings asked = settings();
        const CharacterFormat& chosen = format();
        const QString path =
            SaveFileChooser()(this, QStringLiteral("Exportieren nach"), ToQString(chosen.saveFilter()));
        // An empty path means the dialog was cancelled: nothing is written and the window stays as
        // it was.
        if (path.isEmpty())
            return;
        // Opened only after the dialog is closed, so the export reads the workbook as it is then
        // and not as the preview found it.
        const auto workbook = WorkbookStore::open(context_.workbook);
        std::vector<TableExport> tables;
        for (char letter : asked.tables)
            tables.push_back({letter, ReadTableCharacters(*workbook, letter, asked.range)});
        // Has to come before the write, which replaces whatever file stands at the chosen path.
        CheckNotTheWorkbook(ToStdString(path), workbook->path());
        // The whole file is built in memory first; if a conversion throws, the target has not been
        // touched.
        const std::vector<std::uint8_t> bytes = WriteCharacterFile(chosen, asked, tables);
        ReplaceFileAtomically(ToStdString(path), bytes);
        // The window stays to say what was done.
        std::size_t characters = 0;
        // Sums over the tables: 3 characters from K and 5 from M are reported as 8.
        for (const TableExport& table : tables)
            characters += table.characters.size();
        parts->showNote(QStringLiteral("%1 gespeichert, %2 Zeichen, %3")
                            .arg(QFileInfo(path).fileName())
                            .arg(characters)
                            .arg(ToQString(FileSizeText(bytes.size()))));
        // The export is done and there is nothing left to cancel, so the same button now offers to
        // close.
        cmdAbbrechen->setText(QStringLiteral("S&chließen"));
    } catch (const LumError& error) {
        // A failure leaves the window open with its entries, so the user can change them and try
        // again.
        ShowFailure(error);
    }
}

} // namespace lum
