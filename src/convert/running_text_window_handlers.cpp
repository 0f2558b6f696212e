// The handlers of the window "Laufschrift": its choices rebuild the text, the run steps
// on the clock, the exports write their files.
#include "convert/running_text_window.hpp"

#include "common/atomic_file.hpp"
#include "common/lum_error.hpp"
#include "common/number_text.hpp"
#include "common/table_letter.hpp"
#include "convert/character_file.hpp"
#include "convert/character_format.hpp"
#include "convert/convert_error.hpp"
#include "convert/firmware_window.hpp"
#include "platform/check_box.hpp"
#include "platform/command_button.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/forms.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/option_button.hpp"
#include "platform/paint_pacer.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "tables/workbook_store.hpp"

#include <QTimer>

namespace lum {

namespace {

// However slow the run, a repaint the pacer holds is made within this time.
constexpr std::chrono::milliseconds kLongestSleep{16};

const QString kTitle = QStringLiteral("Laufschrift");

// Every file this window writes goes through here; never over the workbook.
void WriteExportFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                     const std::filesystem::path& workbook)
{
    CheckNotTheWorkbook(path.string(), workbook.string());
    ReplaceFileAtomically(path.string(), bytes);
}

// "laufschrift.gif gespeichert, 76 Bilder, 0,6 MB": a GIF holds a picture a step.
QString SavedText(const std::filesystem::path& path, RunningTextFormat format, std::size_t steps, std::size_t bytes)
{
    QString pictures;
    if (format == RunningTextFormat::Gif)
        pictures = steps == 1 ? QStringLiteral(", 1 Bild") : QStringLiteral(", %1 Bilder").arg(steps);
    else if (format == RunningTextFormat::Png)
        pictures = QStringLiteral(", 1 Bild");
    return QStringLiteral("%1 gespeichert%2, %3")
        .arg(ToQString(path.filename().string()), pictures, ToQString(FileSizeText(bytes)));
}

} // namespace

char LUMF6::tableLetter() const { return TableLetter(hscTabelle->value()); }

RunningTextLayout LUMF6::layout() const
{
    RunningTextLayout chosen;
    chosen.modules = hscModule->value();
    chosen.blankColumn = chkLeerspalte->value();
    chosen.motion = (*optArt)(0).value()   ? TextMotion::Static
                    : (*optArt)(2).value() ? TextMotion::ByCharacter
                                           : TextMotion::ByColumn;
    return chosen;
}

std::chrono::milliseconds LUMF6::stepTime() const { return std::chrono::milliseconds(hscGeschwindigkeit->value()); }

// The colours of the display panel's LEDs.
Rgb LUMF6::litColour() const
{
    if ((*optFarbe)(1).value())
        return ToRgb(QBColor::LightGreen);
    if ((*optFarbe)(2).value())
        return ToRgb(QBColor::Yellow);
    return ToRgb(QBColor::LightRed);
}

RunningTextExport LUMF6::exportOptions(RunningTextFormat format) const
{
    RunningTextExport options;
    options.format = format;
    options.layout = layout();
    options.stepMilliseconds = hscGeschwindigkeit->value();
    options.arrayName = ToStdString(txtName->text());
    options.progmem = chkProgmem->value();
    options.dotSize = hscPunkt->value();
    options.lit = litColour();
    return options;
}

void LUMF6::Form_Activate()
{
    // The main window may have changed characters meanwhile.
    rebuild(false);
}

void LUMF6::Form_Unload() { stopRun(); }

// A text the code page cannot hold goes back to the last one it could.
void LUMF6::txtText_Change()
{
    if (restoringText_)
        return;
    try {
        RunningTextCodes(ToStdString(txtText->text()));
    } catch (const ConvertError& error) {
        const auto added = static_cast<int>(txtText->text().size() - acceptedText_.size());
        const int cursor = std::max(0, txtText->cursorPosition() - added);
        restoringText_ = true;
        txtText->setText(acceptedText_);
        txtText->setCursorPosition(cursor);
        restoringText_ = false;
        Messages().ok(kTitle, ToQString(error.what()));
        return;
    }
    acceptedText_ = txtText->text();
    rebuild();
}

void LUMF6::txtText_Enter() { reportNewFaults(); }

void LUMF6::hscTabelle_Change()
{
    lblTabelle->setCaption(QString(QLatin1Char(tableLetter())));
    rebuild();
    reportNewFaults();
}

void LUMF6::hscModule_Change()
{
    lblModule->setCaption(QString::number(hscModule->value()));
    rebuild();
}

void LUMF6::optFarbe_Click(int) { picVorschau->setLitColour(ToQColor(litColour())); }

void LUMF6::optArt_Click(int) { rebuild(); }

void LUMF6::chkLeerspalte_Click() { rebuild(); }

void LUMF6::hscGeschwindigkeit_Change()
{
    lblGeschwindigkeit->setCaption(QStringLiteral("%1 ms je Schritt").arg(hscGeschwindigkeit->value()));
    if (running_) {
        nextStepAt_ = AppClock().now() + stepTime();
        wakeInTime();
    }
}

// The characters as the table draws them now; the workbook only read. A workbook that
// cannot be read leaves the text dark and is told once.
void LUMF6::readGlyphs(const std::vector<std::uint8_t>& codes)
{
    glyphs_ = TextGlyphs{};
    if (workbookPath_.empty()) {
        glyphs_.characters.assign(codes.size(), CharacterCode{});
        return;
    }
    try {
        if (!store_)
            store_ = WorkbookStore::open(workbookPath_.string());
        glyphs_ = ReadTextGlyphs(*store_, tableLetter(), codes);
        readFailure_.clear();
        return;
    } catch (const LumError& error) {
        glyphs_.characters.assign(codes.size(), CharacterCode{});
        glyphs_.refusal = error.what();
        if (readFailure_ == error.what())
            return;
        readFailure_ = error.what();
        ShowFailure(error);
    }
}

void LUMF6::rebuild(bool fromStart)
{
    readGlyphs(RunningTextCodes(ToStdString(acceptedText_)));
    text_.emplace(glyphs_.characters, layout());
    lblMeldung->setCaption({}); // told of the text before
    step_ = fromStart ? 0 : step_ % text_->stepCount();
    picVorschau->setLitColour(ToQColor(litColour()));
    showStep();
    fitPreview();
}

void LUMF6::showStep()
{
    picVorschau->setColumns(text_->frame(step_));
    lblSchritt->setCaption(QStringLiteral("Schritt %1 von %2").arg(step_ + 1).arg(text_->stepCount()));
}

// Each cell that cannot be shown is told once while the window is open.
void LUMF6::reportNewFaults()
{
    std::vector<std::string> fresh;
    for (const std::string& fault : glyphs_.faults)
        if (reportedFaults_.insert(fault).second)
            fresh.push_back(fault);
    if (!fresh.empty())
        Messages().ok(kTitle, ToQString(DescribeGlyphFaults(tableLetter(), fresh)));
}

void LUMF6::cmdStart_Click()
{
    if (running_) {
        stopRun();
        return;
    }
    reportNewFaults();
    running_ = true;
    cmdStart->setCaption(QStringLiteral("&Stop"));
    // Steps may come faster than the screen can show them.
    pacer_ = std::make_unique<PaintPacer>(*this);
    nextStepAt_ = AppClock().now() + stepTime();
    wakeInTime();
}

void LUMF6::stopRun()
{
    running_ = false;
    tmrLauf->stop();
    pacer_.reset(); // makes a held repaint
    cmdStart->setCaption(QStringLiteral("&Start"));
}

void LUMF6::cmdVor_Click() { moveBy(1); }

void LUMF6::cmdZurueck_Click() { moveBy(-1); }

void LUMF6::moveBy(long steps)
{
    reportNewFaults();
    const auto count = static_cast<long>(text_->stepCount());
    step_ = static_cast<std::size_t>(((static_cast<long>(step_) + steps) % count + count) % count);
    showStep();
    if (running_) {
        nextStepAt_ = AppClock().now() + stepTime();
        wakeInTime();
    }
}

// A step is due once the clock has passed its time; a wake that comes late makes up for
// the steps it missed, so the text keeps its speed whatever the timer does.
void LUMF6::tmrLauf_Timer()
{
    if (!running_)
        return;
    const Clock::TimePoint now = AppClock().now();
    if (now >= nextStepAt_) {
        const Clock::Duration pause = stepTime();
        const auto due = 1 + (now - nextStepAt_) / pause;
        step_ = static_cast<std::size_t>((step_ + static_cast<std::size_t>(due)) % text_->stepCount());
        nextStepAt_ += due * pause;
        showStep();
    }
    pacer_->repaintIfDue();
    wakeInTime();
}

void LUMF6::wakeInTime()
{
    const auto untilStep = std::chrono::ceil<std::chrono::milliseconds>(nextStepAt_ - AppClock().now());
    tmrLauf->start(std::clamp(untilStep, std::chrono::milliseconds::zero(), kLongestSleep));
}

void LUMF6::cmdHeader_Click() { exportAs(RunningTextFormat::CHeader, QStringLiteral("C-Header speichern")); }

void LUMF6::cmdBinaer_Click()
{
    exportAs(RunningTextFormat::Binary, QStringLiteral("Spalten als Binärdatei speichern"));
}

void LUMF6::cmdGif_Click() { exportAs(RunningTextFormat::Gif, QStringLiteral("GIF-Animation speichern")); }

void LUMF6::cmdPng_Click() { exportAs(RunningTextFormat::Png, QStringLiteral("PNG-Bild speichern")); }

// The file is made before the user is asked where it goes, so a text that cannot be
// exported is refused at once.
void LUMF6::exportAs(RunningTextFormat format, const QString& title)
{
    RunShowingFailures([&] {
        const CharacterFormat& file = FormatOfRunningText(format);
        if (!store_)
            store_ = WorkbookStore::open(workbookPath_.string());
        const std::vector<std::uint8_t> bytes =
            ExportRunningText(*store_, tableLetter(), ToStdString(acceptedText_), exportOptions(format));
        const std::filesystem::path suggested = workbookPath_.parent_path() / ("LUM-Laufschrift" + file.extension());
        const auto chosen = fileChooser()(title, ToQString(file.saveFilter()), suggested);
        if (!chosen)
            return;
        WriteExportFile(*chosen, bytes, workbookPath_);
        lblMeldung->setCaption(SavedText(*chosen, format, text_->stepCount(), bytes.size()));
    });
}

void LUMF6::cmdSchliessen_Click() { unload(); }

// The firmware window takes this window's text and settings; it checks them itself.
void LUMF6::cmdFirmware_Click()
{
    FirmwareContent content;
    content.table = tableLetter();
    content.text = ToStdString(txtText->text());
    content.layout = layout();
    content.stepMilliseconds = hscGeschwindigkeit->value();
    FirmwareWindow& window = Forms::get<FirmwareWindow>();
    window.prepare({workbookPath_.string(), content});
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace lum
