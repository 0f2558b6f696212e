#include "convert/character_export_window.hpp"

#include "common/command_line.hpp"
#include "common/lum_error.hpp"
#include "common/number_text.hpp"
#include "convert/cli/character_files.hpp"
#include "convert/table_codes.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/message_boxes.hpp"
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

namespace {

struct FormatChoice {
    const char* caption;
    const char* option; // as lum-table names it
    const char* filter;
};

constexpr FormatChoice kFormats[] = {
    {"C-Header für Firmware", "c", "C-Header (*.h)"},
    {"Textbild", "text", "Textbild (*.txt)"},
    {"PNG-Bogen (16 x 16 Zeichen)", "png", "PNG-Bild (*.png)"},
    {"Konsolenschrift (PSF2)", "psf", "Konsolenschrift (*.psf)"},
};

} // namespace

CharacterExportWindow::CharacterExportWindow()
{
    setObjectName(QStringLiteral("ZeichenExport"));
    setWindowTitle(QStringLiteral("Zeichen exportieren"));
    setWindowModality(Qt::ApplicationModal);
    buildControls();
}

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
    for (const FormatChoice& choice : kFormats)
        cboFormat->addItem(QString::fromUtf8(choice.caption), QString::fromUtf8(choice.option));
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

    const FormButtons buttons = FinishTransferForm(*this, form, QStringLiteral("&Exportieren …"),
                                                   QStringLiteral("cmdExportieren"), 420);
    cmdExportieren = buttons.action;
    cmdAbbrechen = buttons.cancel;

    connect(cmdExportieren, &QPushButton::clicked, this, [this] { cmdExportieren_Click(); });
    connect(txtTabellen, &QLineEdit::textChanged, this, [this] { updatePreview(); });
    connect(cboFormat, &QComboBox::currentIndexChanged, this, [this] { updatePreview(); });
    for (QSpinBox* box : {parts->first, parts->last})
        connect(box, &QSpinBox::valueChanged, this, [this] { updatePreview(); });
}

void CharacterExportWindow::prepare(Context context)
{
    context_ = std::move(context);
    txtTabellen->setText(QString(QLatin1Char(context_.table)));
    updatePreview();
}

// The same reading of the choices as the command line's, so both refuse alike.
TableCall CharacterExportWindow::call() const
{
    std::vector<std::string> arguments{"export", "--table", txtTabellen->text().trimmed().toStdString(),
                                       "--format", cboFormat->currentData().toString().toStdString(),
                                       "--range", std::to_string(parts->first->value()) + "-"
                                           + std::to_string(parts->last->value()),
                                       "--name", txtName->text().trimmed().toStdString(),
                                       "--dot-size", std::to_string(spnPunkt->value())};
    for (const auto& [box, option] : {std::pair{chkProgmem, "--progmem"}, std::pair{chkZeilen, "--rows"},
                                      std::pair{chkBit7Unten, "--bit7-bottom"}})
        if (box->isChecked())
            arguments.emplace_back(option);
    return ParseTableCall(arguments);
}

void CharacterExportWindow::updatePreview()
{
    try {
        const TableCall asked = call();
        const auto workbook = WorkbookStore::open(context_.workbook);
        parts->showPreview(ReadTableCharacters(*workbook, asked.tables.front(), asked.range));
        cmdExportieren->setEnabled(true);
    } catch (const std::exception& error) {
        parts->showProblem(QString::fromUtf8(error.what()));
        cmdExportieren->setEnabled(false);
    }
}

void CharacterExportWindow::cmdExportieren_Click()
{
    try {
        const TableCall asked = call();
        const QString path = SaveFileChooser()(this, QStringLiteral("Exportieren nach"),
                                               QString::fromUtf8(kFormats[cboFormat->currentIndex()].filter));
        if (path.isEmpty())
            return;
        const auto workbook = WorkbookStore::open(context_.workbook);
        std::vector<TableExport> tables;
        for (char letter : asked.tables)
            tables.push_back({letter, ReadTableCharacters(*workbook, letter, asked.range)});
        CheckNotTheWorkbook(path.toStdString(), workbook->path());
        const std::vector<std::uint8_t> bytes = WriteCharacterFile(asked, tables);
        ReplaceFileAtomically(path.toStdString(), bytes);
        // The window stays to say what was done.
        std::size_t characters = 0;
        for (const TableExport& table : tables)
            characters += table.characters.size();
        parts->showNote(QStringLiteral("%1 gespeichert, %2 Zeichen, %3")
                            .arg(QFileInfo(path).fileName())
                            .arg(characters)
                            .arg(QString::fromStdString(FileSizeText(bytes.size()))));
        cmdAbbrechen->setText(QStringLiteral("S&chließen"));
    } catch (const LumError& error) {
        ShowFileError(error);
    } catch (const UsageError& error) {
        Messages().ok(QStringLiteral("Fehler"), QString::fromUtf8(error.what()));
    }
}

} // namespace lum
