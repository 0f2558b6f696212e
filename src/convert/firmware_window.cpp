/*
 * Lets the user set up a firmware, previews it and writes it into a chosen folder. The controls
 * are translated into command-line arguments and parsed by ParseFirmwareCall, so window and
 * command line share one set of rules. Each change of a control runs updateStatus, which goes
 * through parsing, reading the workbook and generating the firmware without writing anything, then
 * shows either the preview or the error and enables the write button accordingly. The button
 * repeats the call with the real folder and hands it to RunFirmwareCall. The workbook comes from
 * prepare, which has to run before the status can mean anything.
 */
#include "convert/firmware_window.hpp"

#include "common/command_line.hpp"
#include "common/lum_error.hpp"
#include "common/playback_speed_bar.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "tables/workbook_store.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <filesystem>

namespace lum {
namespace {

// The range comes before the value because QSpinBox clamps to the range in force: with its default
// of 0 to 99, a clock of 16000000 would end up as 99. The parent widget owns the box.
QSpinBox* Spin(QWidget& area, const char* name, int lowest, int highest, int value)
{
    auto* box = new QSpinBox(&area);
    box->setObjectName(ToQString(name));
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

// Each item shows the caption and carries the option word as its data. call() passes that word on,
// so captions can be reworded freely while the option words must stay ones ParseFirmwareCall
// accepts.
QComboBox* Combo(QWidget& area, const char* name, std::initializer_list<std::pair<const char*, const char*>> items)
{
    auto* box = new QComboBox(&area);
    box->setObjectName(ToQString(name));
    for (const auto& [caption, option] : items)
        box->addItem(ToQString(caption), ToQString(option));
    return box;
}

QLineEdit* Line(QWidget& area, const char* name, const QString& text)
{
    auto* line = new QLineEdit(text, &area);
    line->setObjectName(ToQString(name));
    return line;
}

QCheckBox* Check(QWidget& area, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, &area);
    box->setObjectName(ToQString(name));
    return box;
}

std::string Option(const QComboBox* box) { return ToStdString(box->currentData().toString()); }

// findData gives -1 for an unknown option; max turns that into the first item, so the box is never
// left without a selection.
void Choose(QComboBox* box, const std::string& option)
{
    box->setCurrentIndex(std::max(0, box->findData(ToQString(option))));
}

} // namespace

FirmwareWindow::FirmwareWindow()
{
    setObjectName(QStringLiteral("Firmware"));
    setWindowTitle(QStringLiteral("Firmware für Module"));
    buildControls();
}

FirmwareWindow::~FirmwareWindow() = default;

// Returns a reference to one chooser shared by all windows of this class, so assigning to it
// replaces the folder dialog everywhere, for instance to run without user input. A replacement
// must return an empty string for a cancelled choice, as getExistingDirectory does.
FirmwareWindow::FolderChooser& FirmwareWindow::folderChooser()
{
    static FolderChooser chooser = [](QWidget* parent, const QString& title) {
        return QFileDialog::getExistingDirectory(parent, title);
    };
    return chooser;
}

// The signals are connected last: connectControls needs every control to exist, and the starting
// values set while building must not trigger updateStatus on a half-built form.
void FirmwareWindow::buildControls()
{
    auto* form = new QFormLayout;
    addContentRows(form);
    addTargetRows(form);
    addPreviewRows(form);

    const FormButtons buttons = FinishTransferForm(*this, form, QStringLiteral("Firmware &schreiben …"),
                                                   QStringLiteral("cmdSchreiben"), 460, true);
    cmdSchreiben = buttons.action;
    cmdAbbrechen = buttons.cancel;
    connectControls();
}

// What the firmware shows.
void FirmwareWindow::addContentRows(QFormLayout* form)
{
    QWidget& area = client();
    // The option words here must match the kinds table in prepare and the comparisons in call()
    // and updateStatus().
    cboInhalt = Combo(area, "cboInhalt",
                      {{"Laufschrift", "text"},
                       {"Ablauf (von … bis)", "run"},
                       {"Ein Zeichen je Modul", "chars"},
                       {"Testbild (Verdrahtung prüfen)", "test"}});
    form->addRow(QStringLiteral("&Inhalt"), cboInhalt);
    txtTabelle = Line(area, "txtTabelle", QStringLiteral("A"));
    form->addRow(QStringLiteral("&Tabelle"), txtTabelle);
    txtText = Line(area, "txtText", QStringLiteral("Hallo"));
    form->addRow(QStringLiteral("Te&xt"), txtText);
    spnModule = Spin(area, "spnModule", 1, kMaxModules, 4);
    form->addRow(QStringLiteral("&Module"), spnModule);
    cboArt =
        Combo(area, "cboArt", {{"stehend", "static"}, {"spaltenweise", "columns"}, {"zeichenweise", "characters"}});
    // Index 1 is "columns", the starting motion.
    cboArt->setCurrentIndex(1);
    form->addRow(QStringLiteral("&Ablauf"), cboArt);
    chkLeerspalte = Check(area, "chkLeerspalte", QStringLiteral("&Leerspalte zwischen Zeichen"));
    chkLeerspalte->setChecked(true);
    form->addRow(chkLeerspalte);
    spnZeit = Spin(area, "spnZeit", PlaybackSpeedBar::kMin, PlaybackSpeedBar::kMax, 100);
    spnZeit->setSuffix(QStringLiteral(" ms"));
    form->addRow(QStringLiteral("&Zeit je Schritt"), spnZeit);
    auto* span = new QHBoxLayout;
    // The limits cover the byte range of a character code, but the boxes do not keep "von" below
    // "bis"; ReadFirmwareFrames refuses a reversed span and the status shows it.
    spnVon = Spin(area, "spnVon", 0, 255, 0);
    spnBis = Spin(area, "spnBis", 0, 255, 255);
    span->addWidget(spnVon);
    span->addWidget(new QLabel(QStringLiteral("bis"), &area));
    span->addWidget(spnBis);
    form->addRow(QStringLiteral("Zeichen von"), span);
}

// The code form, the wiring of the modules and the controller they hang on.
void FirmwareWindow::addTargetRows(QFormLayout* form)
{
    QWidget& area = client();
    // The fields for both forms stay enabled whichever form is chosen, and call() passes on the
    // Arduino pin as well as the AVR port and controller.
    cboForm = Combo(area, "cboForm", {{"Arduino-Sketch", "sketch"}, {"AVR-C mit Makefile", "avr"}});
    form->addRow(QStringLiteral("&Form"), cboForm);
    txtName = Line(area, "txtName", QStringLiteral("lum_modul"));
    form->addRow(QStringLiteral("&Name (C)"), txtName);
    cboVerdrahtung =
        Combo(area, "cboVerdrahtung",
              {{"spalten: Digit = Spalte, Bit 0 unten", "spalten"}, {"zeilen: Digit = Zeile, Bit 7 links", "zeilen"}});
    form->addRow(QStringLiteral("&Verdrahtung"), cboVerdrahtung);
    chkLinksRechts = Check(area, "chkLinksRechts", QStringLiteral("links und rechts ge&spiegelt"));
    form->addRow(chkLinksRechts);
    chkObenUnten = Check(area, "chkObenUnten", QStringLiteral("oben und unten gesp&iegelt"));
    form->addRow(chkObenUnten);
    cboModul1 = Combo(area, "cboModul1", {{"links", "links"}, {"rechts", "rechts"}});
    form->addRow(QStringLiteral("Modul 1 (an &DIN) steht"), cboModul1);
    spnHelligkeit = Spin(area, "spnHelligkeit", 0, kMaxIntensity, 8);
    form->addRow(QStringLiteral("&Helligkeit"), spnHelligkeit);
    spnCsPin = Spin(area, "spnCsPin", 0, 69, 10);
    form->addRow(QStringLiteral("CS-&Pin (Arduino)"), spnCsPin);
    txtCs = Line(area, "txtCs", QStringLiteral("PB2"));
    form->addRow(QStringLiteral("CS-Anschluss (AV&R)"), txtCs);
    cboController = new QComboBox(&area);
    cboController->setObjectName(QStringLiteral("cboController"));
    // The list comes from the controller table: the label is shown, and the name is what goes out
    // as --mcu.
    for (const AvrController& controller : AvrControllers())
        cboController->addItem(ToQString(controller.label), ToQString(controller.name));
    form->addRow(QStringLiteral("&Controller"), cboController);
    spnTakt = Spin(area, "spnTakt", 1000000, 32000000, 16000000);
    spnTakt->setSingleStep(1000000);
    spnTakt->setSuffix(QStringLiteral(" Hz"));
    form->addRow(QStringLiteral("Ta&kt"), spnTakt);
}

void FirmwareWindow::addPreviewRows(QFormLayout* form)
{
    QWidget& area = client();
    // The range is just 1 until showStep knows how many steps the content has.
    spnSchritt = Spin(area, "spnSchritt", 1, 1, 1);
    form->addRow(QStringLiteral("Vorscha&u, Schritt"), spnSchritt);
    picVorschau = new DotMatrixView(&area, QStringLiteral("picVorschau"));
    picVorschau->setGroupWidth(8); // the modules stand apart
    picVorschau->setDotSize(6);
    form->addRow(picVorschau);
    lblStatus = new QLabel(&area);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    form->addRow(lblStatus);
}

// Every change of a control shows at once what would be written.
void FirmwareWindow::connectControls()
{
    connect(cmdSchreiben, &QPushButton::clicked, this, [this] { cmdSchreiben_Click(); });
    for (QLineEdit* line : {txtTabelle, txtText, txtName, txtCs})
        connect(line, &QLineEdit::textChanged, this, [this] { updateStatus(); });
    // spnSchritt is among them although it changes nothing in the firmware: picking another step
    // redraws the preview through the same full refresh.
    for (QSpinBox* box : {spnModule, spnZeit, spnVon, spnBis, spnHelligkeit, spnCsPin, spnTakt, spnSchritt})
        connect(box, &QSpinBox::valueChanged, this, [this] { updateStatus(); });
    for (QComboBox* box : {cboInhalt, cboArt, cboForm, cboVerdrahtung, cboModul1, cboController})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { updateStatus(); });
    for (QCheckBox* box : {chkLeerspalte, chkLinksRechts, chkObenUnten})
        connect(box, &QCheckBox::toggled, this, [this] { updateStatus(); });
}

void FirmwareWindow::prepare(Context context)
{
    // Stored before any control is touched, because each setter below that changes a value fires
    // updateStatus, which opens this workbook.
    workbook_ = std::move(context.workbook);
    const FirmwareContent& content = context.content;
    // Indexed by the enumeration's value, so the order must follow FirmwareContentKind: TimedRun
    // is 1 and selects "run".
    static const char* const kinds[] = {"text", "run", "chars", "test"};
    Choose(cboInhalt, kinds[static_cast<int>(content.kind)]);
    txtTabelle->setText(QString(QLatin1Char(content.table)));
    txtText->setText(ToQString(content.text));
    spnModule->setValue(content.layout.modules);
    // The same holds here for TextMotion; reordering that enumeration would select the wrong
    // motion without any error.
    static const char* const motions[] = {"static", "columns", "characters"};
    Choose(cboArt, motions[static_cast<int>(content.layout.motion)]);
    chkLeerspalte->setChecked(content.layout.blankColumn);
    spnZeit->setValue(content.stepMilliseconds);
    spnVon->setValue(content.first);
    spnBis->setValue(content.last);
    // Qt sends no change signal when a control already holds the value, so without this call a
    // context equal to the starting values would leave the status empty. It also judges the final
    // state, after refreshes that mixed old and new values.
    updateStatus();
}

// Builds the argument list a user could type and has it parsed. Throws what ParseFirmwareCall
// throws, a UsageError for settings that do not fit together. Only the folder comes from the
// caller; everything else is read from the controls at this moment.
FirmwareCall FirmwareWindow::call(const std::string& folder) const
{
    std::vector<std::string> arguments{"--content",   Option(cboInhalt),
                                       "--table",     ToStdString(txtTabelle->text().trimmed()),
                                       "--modules",   std::to_string(spnModule->value()),
                                       "--mode",      Option(cboArt),
                                       "--speed",     std::to_string(spnZeit->value()),
                                       "--form",      Option(cboForm),
                                       "--name",      ToStdString(txtName->text().trimmed()),
                                       "--wiring",    Option(cboVerdrahtung),
                                       "--module1",   Option(cboModul1),
                                       "--intensity", std::to_string(spnHelligkeit->value()),
                                       "--cs-pin",    std::to_string(spnCsPin->value()),
                                       "--cs",        ToStdString(txtCs->text().trimmed()),
                                       "--mcu",       Option(cboController),
                                       "--clock",     std::to_string(spnTakt->value()),
                                       "--output",    folder};
    const std::string kind = Option(cboInhalt);
    // The text goes in untrimmed, unlike the name, table and port, since blanks at its ends are
    // characters to show. It is left out for the kinds that do not use it, as are --from and --to
    // below.
    if (kind == "text" || kind == "chars")
        arguments.insert(arguments.end(), {"--text", ToStdString(txtText->text())});
    if (kind == "run")
        arguments.insert(arguments.end(),
                         {"--from", std::to_string(spnVon->value()), "--to", std::to_string(spnBis->value())});
    for (const auto& [box, option] : {std::pair{chkLinksRechts, "--mirror-lr"}, std::pair{chkObenUnten, "--mirror-tb"}})
        if (box->isChecked())
            arguments.emplace_back(option);
    // The option is the inverse of the box: a gap is the default, so only the unticked state is
    // passed.
    if (!chkLeerspalte->isChecked())
        arguments.emplace_back("--no-gap");
    return ParseFirmwareCall(arguments);
}

// Every refusal shows before the user picks a folder: the same checks the writing makes.
void FirmwareWindow::updateStatus()
{
    // Only the fields the chosen kind uses stay enabled. One character per module disables
    // spnModule because the text length sets the count; the test picture needs no table.
    const std::string kind = Option(cboInhalt);
    txtTabelle->setEnabled(kind != "test");
    txtText->setEnabled(kind == "text" || kind == "chars");
    cboArt->setEnabled(kind == "text");
    chkLeerspalte->setEnabled(kind == "text");
    spnModule->setEnabled(kind != "chars");
    spnVon->setEnabled(kind == "run");
    spnBis->setEnabled(kind == "run");
    try {
        // The name merely stands in for the folder, which is not chosen yet; nothing in this
        // method writes to it.
        const FirmwareCall asked = call(ToStdString(txtName->text().trimmed()));
        const auto workbook = WorkbookStore::open(workbook_);
        const FirmwareFrames frames = ReadFirmwareFrames(*workbook, asked.content);
        // The result is dropped: the call is made for the exceptions it throws on a target or
        // frames it refuses. It precedes showStep, so a refused setting leaves the previous
        // preview in place.
        MakeFirmware(frames, asked.target);
        showStep(frames);
        lblStatus->setText(
            QStringLiteral("%1 Schritte, %2 Bytes Daten im Flash.").arg(frames.stepCount).arg(frames.stream.size()));
        cmdSchreiben->setEnabled(true);
    } catch (const std::exception& error) {
        // The catch takes std::exception and not just LumError, so the std::invalid_argument of
        // the frame builders ends up in the label too instead of escaping into Qt's event loop.
        lblStatus->setText(ToQString(error.what()));
        cmdSchreiben->setEnabled(false);
    }
}

// The frames come from the same rule the firmware's data follows.
void FirmwareWindow::showStep(const FirmwareFrames& frames)
{
    {
        // Lowering the maximum can lower the value: at step 10, content with 5 steps sets the box
        // to 5. That would emit valueChanged and run updateStatus again from inside itself, so
        // signals are held back until the block ends.
        const QSignalBlocker quiet(spnSchritt);
        spnSchritt->setMaximum(static_cast<int>(frames.stepCount));
    }
    // The box counts from 1 and the frames from 0. The value is read after the new maximum has
    // been applied, so it always names an existing step.
    picVorschau->setColumns(frames.frame(static_cast<std::size_t>(spnSchritt->value() - 1)));
    // The strip's width follows the module count, so the view is sized anew after each change of
    // columns.
    picVorschau->setFixedSize(picVorschau->sizeHint());
}

void FirmwareWindow::cmdSchreiben_Click()
{
    try {
        // A cancelled dialog gives an empty path; the method then returns without a message and
        // the window stays open with its settings.
        const QString parent = folderChooser()(this, QStringLiteral("Ordner für die Firmware wählen"));
        if (parent.isEmpty())
            return;
        const std::string name = ToStdString(txtName->text().trimmed());
        // The firmware gets a folder of its own, named after the C name, inside the one picked:
        // choosing /home/projekte with lum_modul writes to /home/projekte/lum_modul.
        const FirmwareCall asked = call((std::filesystem::path(ToStdString(parent)) / name).string());
        // Opened anew rather than kept from the last refresh, so the frames written are read from
        // the workbook at this point.
        const auto workbook = WorkbookStore::open(workbook_);
        const std::string written = RunFirmwareCall(asked, *workbook);
        Messages().ok(QStringLiteral("Firmware"), ToQString(written));
    } catch (const LumError& error) {
        // After a failure the window stays open, so the user can correct a setting or pick another
        // folder and try again. Only a successful write goes on to unload.
        ShowFailure(error);
        return;
    }
    unload();
}

} // namespace lum
