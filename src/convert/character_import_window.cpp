/*
 * Builds the form for importing characters and turns the state of its controls into a reading of
 * the chosen file. Changes to the inputs lead to updatePreview(), which enables the options of the
 * chosen format and calls readFile(); that result feeds the preview and decides whether the import
 * button can be used. A click on the button reads the file again, asks about overwriting and then
 * applies the import to the workbook. No file content is kept between preview and import: both
 * start from the controls, and only context_ has to be set beforehand, through prepare().
 */
#include "convert/character_import_window.hpp"

#include "common/lum_error.hpp"
#include "convert/character_format.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

namespace lum {

namespace {

// Must stay the minimum of spnGroesse, because Qt shows the special text only at the lowest value.
// settings() treats it as "no size asked", so the sizes a user can ask for run from 4 to 64.
constexpr int kAnyPixelSize = 3; // shown as "passend"

QSpinBox* NumberBox(QWidget& parent, const QString& name, int lowest, int highest, int value)
{
    auto* box = new QSpinBox(&parent);
    box->setObjectName(name);
    // The range comes before the value: a QSpinBox clamps to its current range, 0 to 99 at first,
    // so the 128 of spnSchwelle would otherwise end as 99.
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

} // namespace

CharacterImportWindow::CharacterImportWindow()
{
    setObjectName(QStringLiteral("ZeichenImport"));
    setWindowTitle(QStringLiteral("Zeichen importieren"));
    setWindowModality(Qt::ApplicationModal);
    buildControls();
}

// Defined here and not in the header, where TransferFormParts is only declared: the unique_ptr
// needs the complete type to delete it.
CharacterImportWindow::~CharacterImportWindow() = default;

void CharacterImportWindow::buildControls()
{
    QWidget& area = client();
    auto* form = new QFormLayout;

    txtDatei = new QLineEdit(&area);
    txtDatei->setObjectName(QStringLiteral("txtDatei"));
    cmdDurchsuchen = new QPushButton(QStringLiteral("Du&rchsuchen …"), &area);
    cmdDurchsuchen->setObjectName(QStringLiteral("cmdDurchsuchen"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtDatei, 1);
    fileRow->addWidget(cmdDurchsuchen);
    // A row that holds a layout gets no buddy by itself: the access key needs one.
    auto* fileLabel = new QLabel(QStringLiteral("&Datei"), &area);
    fileLabel->setBuddy(txtDatei);
    form->addRow(fileLabel, fileRow);

    cboFormat = new QComboBox(&area);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    // The item shows readName but carries the id as its data; chooseFormatOfFile() finds the entry
    // by that id, so the shown text can change freely.
    for (const CharacterFormat* format : ReadingFormats())
        cboFormat->addItem(ToQString(std::string(format->readName)), ToQString(std::string(format->id)));
    form->addRow(QStringLiteral("&Format"), cboFormat);

    cboTabelle = new QComboBox(&area);
    cboTabelle->setObjectName(QStringLiteral("cboTabelle"));
    for (char letter = 'K'; letter <= 'Z'; ++letter)
        cboTabelle->addItem(QString(QLatin1Char(letter)));
    form->addRow(QStringLiteral("&Tabelle"), cboTabelle);
    txtBaenke = new QLineEdit(QStringLiteral("K"), &area);
    txtBaenke->setObjectName(QStringLiteral("txtBaenke"));
    txtBaenke->setToolTip(QStringLiteral("Die eigene Tabelle jeder Bank der Reihe nach, - lässt eine Bank aus"));
    form->addRow(QStringLiteral("&Bänke (EPROM)"), txtBaenke);

    // Has to exist before the connections below, which use parts->first and parts->last, and
    // before the first readFile(), which reports through it.
    parts = std::make_unique<TransferFormParts>(area, *form);

    chkUnicode = new QCheckBox(QStringLiteral("Über die &Unicode-Tabelle der Schrift einordnen"), &area);
    chkUnicode->setObjectName(QStringLiteral("chkUnicode"));
    chkUnicode->setToolTip(QStringLiteral("Ohne Haken wird Glyphe n zu Zeichen n; eine Schrift ohne "
                                          "Unicode-Tabelle kommt immer so"));
    chkUnicode->setChecked(true);
    form->addRow(chkUnicode);
    // Below the sizes: no size asked, so an outline font is drawn at 8 pixels and a
    // bitmap font gives its nearest size. A size asked must be one the font has.
    spnGroesse = NumberBox(area, QStringLiteral("spnGroesse"), kAnyPixelSize, 64, kAnyPixelSize);
    spnGroesse->setSpecialValueText(QStringLiteral("passend"));
    form->addRow(QStringLiteral("Pixel&größe"), spnGroesse);
    spnGrundlinie = NumberBox(area, QStringLiteral("spnGrundlinie"), 0, 7, 1);
    form->addRow(QStringLiteral("Grund&linie (Zeile von unten)"), spnGrundlinie);
    spnVersatz = NumberBox(area, QStringLiteral("spnVersatz"), 0, 7, 1);
    form->addRow(QStringLiteral("&Erste Spalte"), spnVersatz);
    chkAbschneiden = new QCheckBox(QStringLiteral("Zu große Zeichen &abschneiden"), &area);
    chkAbschneiden->setObjectName(QStringLiteral("chkAbschneiden"));
    form->addRow(chkAbschneiden);
    spnSchwelle = NumberBox(area, QStringLiteral("spnSchwelle"), 0, 255, 128);
    form->addRow(QStringLiteral("&Helligkeit eines Punktes (PNG)"), spnSchwelle);

    const FormButtons buttons =
        FinishTransferForm(*this, form, QStringLiteral("&Importieren"), QStringLiteral("cmdImportieren"), 460);
    cmdImportieren = buttons.action;
    cmdAbbrechen = buttons.cancel;

    // Connected last, after the controls have their starting values, so that filling the form
    // triggers no reading. The first preview comes from prepare().
    connect(cmdDurchsuchen, &QPushButton::clicked, this, [this] { cmdDurchsuchen_Click(); });
    connect(cmdImportieren, &QPushButton::clicked, this, [this] { cmdImportieren_Click(); });
    const auto changed = [this] { updatePreview(); };
    // The format is settled first, so that the preview already reads the new file with it.
    connect(txtDatei, &QLineEdit::textChanged, this, [this] {
        chooseFormatOfFile();
        updatePreview();
    });
    connect(txtBaenke, &QLineEdit::textChanged, this, changed);
    connect(cboFormat, &QComboBox::currentIndexChanged, this, changed);
    connect(cboTabelle, &QComboBox::currentIndexChanged, this, changed);
    for (QSpinBox* box : {parts->first, parts->last, spnGroesse, spnGrundlinie, spnVersatz, spnSchwelle})
        connect(box, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox* box : {chkUnicode, chkAbschneiden})
        connect(box, &QCheckBox::toggled, this, changed);
}

void CharacterImportWindow::prepare(Context context)
{
    context_ = std::move(context);
    // Only K to Z are in the list. For another letter findText() gives -1 and the current choice
    // stays.
    const int index = cboTabelle->findText(QString(QLatin1Char(context_.table)));
    if (index >= 0)
        cboTabelle->setCurrentIndex(index);
    // Needed even though cboTabelle is connected: setCurrentIndex() sends no signal when the index
    // stays the same, and then nothing else would refresh the preview for the new context.
    updatePreview();
}

const CharacterFormat& CharacterImportWindow::format() const { return ChosenFormat(*cboFormat); }

CharacterFileSettings CharacterImportWindow::settings() const
{
    CharacterFileSettings chosen;
    chosen.tables = ToStdString(cboTabelle->currentText());
    // "k, -,M" becomes 'K', '-', 'M'. An item that is not exactly one character long, such as
    // "KL", becomes '?', and so does an empty field, since split() then still gives one empty
    // item. Positions are kept, because the place in the list is the bank number.
    for (const QString& bank : txtBaenke->text().split(QLatin1Char(','))) {
        const QString item = bank.trimmed().toUpper();
        chosen.bankTables.push_back(item.size() == 1 ? item.at(0).toLatin1() : '?');
    }
    // Last is raised to first when it is smaller, so the range is never reversed: 200 and 100 give
    // 200 to 200, a single character. The casts count on both boxes staying within 0 to 255.
    chosen.range = {static_cast<std::uint8_t>(parts->first->value()),
                    static_cast<std::uint8_t>(std::max(parts->first->value(), parts->last->value()))};
    chosen.psfMapping = chkUnicode->isChecked() ? PsfMapping::Automatic : PsfMapping::GlyphNumber;
    if (spnGroesse->value() != kAnyPixelSize)
        chosen.pixelSize = spnGroesse->value();
    chosen.baselineRow = spnGrundlinie->value();
    chosen.columnOffset = spnVersatz->value();
    chosen.cut = chkAbschneiden->isChecked();
    chosen.threshold = spnSchwelle->value();
    return chosen;
}

// A file that cannot be read, or whose format is not known, leaves the choice as it is:
// the preview then says what is wrong.
void CharacterImportWindow::chooseFormatOfFile()
{
    const std::string path = ToStdString(txtDatei->text());
    const CharacterFormat* detected = nullptr;
    try {
        // Runs at each change of the text, so a half-typed path usually ends in the catch below.
        detected = DetectCharacterFormat(ReadWholeFile(path, kCharacterFileSizeLimit).bytes, path);
    } catch (const LumError&) {
        return;
    }
    // -1 covers both an unrecognised content and a format that the list does not offer.
    const int index = detected ? cboFormat->findData(ToQString(std::string(detected->id))) : -1;
    if (index >= 0) {
        // Without the blocker the new index would start updatePreview() here, and the textChanged
        // handler would then read the file a second time.
        const QSignalBlocker quiet(cboFormat);
        cboFormat->setCurrentIndex(index);
    }
}

// Only the options the chosen format looks at can be changed.
void CharacterImportWindow::enableOptions()
{
    const CharacterFormat& chosen = format();
    // The single target table and the bank list exclude each other: a format with banks takes its
    // targets from txtBaenke, the others from cboTabelle. Disabled controls keep their values, and
    // settings() still passes them on.
    const bool banks = chosen.applies(FormatOption::Banks);
    cboTabelle->setEnabled(!banks);
    txtBaenke->setEnabled(banks);
    chkUnicode->setEnabled(chosen.applies(FormatOption::UnicodeTable));
    spnGroesse->setEnabled(chosen.applies(FormatOption::PixelSize));
    // The element type is spelled out because spin boxes and a check box have different pointer
    // types, from which a plain braced list could not deduce one.
    for (QWidget* placement : std::initializer_list<QWidget*>{spnGrundlinie, spnVersatz, chkAbschneiden})
        placement->setEnabled(chosen.applies(FormatOption::Placement));
    spnSchwelle->setEnabled(chosen.applies(FormatOption::Threshold));
}

// Serves the preview and the import alike. An empty result means that the reason has already been
// given to showProblem(), so callers need no message of their own.
std::optional<std::vector<TableImport>> CharacterImportWindow::readFile()
{
    const std::string input = ToStdString(txtDatei->text());
    if (input.empty()) {
        parts->showProblem(QStringLiteral("Noch keine Datei gewählt."));
        return std::nullopt;
    }
    try {
        CharacterFileContent content =
            ReadCharacterFile(format(), settings(), ReadWholeFile(input, kCharacterFileSizeLimit).bytes, input);
        // Only the first table is previewed, even if a dump fills several; without any import an
        // empty table is shown.
        parts->showPreview(content.imports.empty() ? GlyphTable{} : content.imports.front().characters);
        QStringList notes;
        for (const std::string& note : content.notes)
            notes << ToQString(note);
        parts->showNote(notes.join(QLatin1Char('\n')));
        // The move is written out because a member of a local variable is not moved by itself on
        // return. It has to come after the preview above, which still needs the characters.
        return std::move(content.imports);
    } catch (const LumError& error) {
        parts->showProblem(ToQString(error.what()));
        return std::nullopt;
    }
}

void CharacterImportWindow::updatePreview()
{
    enableOptions();
    // Ties the button to a successful reading: a missing path or a LumError disables it until a
    // later change gives a readable file.
    cmdImportieren->setEnabled(readFile().has_value());
}

void CharacterImportWindow::cmdDurchsuchen_Click()
{
    const QString chosen = OpenFileChooser()(this, QStringLiteral("Zeichendatei wählen"), ToQString(ReadFilter()));
    // An empty answer keeps the old path. A new one goes through textChanged, which picks the
    // format and refreshes the preview, so nothing more is called here.
    if (!chosen.isEmpty())
        txtDatei->setText(chosen);
}

void CharacterImportWindow::cmdImportieren_Click()
{
    // Reads afresh, since the file may have changed on disk after the preview. A failure is then
    // shown in place of the preview, and the workbook is not touched.
    const auto imports = readFile();
    if (!imports)
        return;
    StoredChange written;
    try {
        // Comes before opening and checking, so that CheckImport() also sees the entries this
        // callback puts into the workbook. They stay there even if the user then declines to
        // overwrite.
        if (context_.beforeImport)
            context_.beforeImport();
        const auto workbook = WorkbookStore::open(context_.workbook);
        if (!MayOverwrite(CheckImport(*workbook, *imports)))
            return;
        written = ApplyImport(*workbook, *imports);
    } catch (const LumError& error) {
        ShowFailure(error);
        return;
    }
    // Reached only when ApplyImport() has returned; a refusal or an error has left the method
    // before.
    if (context_.afterImport)
        context_.afterImport(written);
    // The window stays to say what was done; another file may follow.
    parts->showNote(ToQString(DescribeImport(*imports)));
    // The import is done and this button can no longer call it off, so it now offers to close.
    cmdAbbrechen->setText(QStringLiteral("S&chließen"));
}

} // namespace lum
