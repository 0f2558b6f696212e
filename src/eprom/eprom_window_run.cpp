#include "eprom/eprom_window.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "eprom/bound_box_record_source.hpp"
#include "eprom/eprom_image_writer.hpp"
#include "eprom/eprom_run.hpp"
#include "eprom/progress_row.hpp"
#include "platform/command_button.hpp"
#include "platform/key_state.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/paint_pacer.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"

#include <QPointer>

namespace lum {

namespace {

// The message boxes while a run lives, this window's and those of any other window whose
// handler runs inside one of the run's yields. A box waits in a modal loop of its own that
// never yields, so the pacer lets every repaint through while a box is open: the window
// behind it keeps painting.
class BoxesBesideThePacer : public MessageBoxes {
public:
    BoxesBesideThePacer(MessageBoxes& boxes, PaintPacer& pacer) : boxes_(boxes), pacer_(pacer) {}

    void ok(const QString& title, const QString& text) override
    {
        const Aside aside(pacer_);
        boxes_.ok(title, text);
    }

    bool yesNo(const QString& title, const QString& text) override
    {
        const Aside aside(pacer_);
        return boxes_.yesNo(title, text);
    }

private:
    struct Aside {
        explicit Aside(PaintPacer& standing) : pacer(standing) { pacer.standAside(); }
        ~Aside() { pacer.resume(); }
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;
        PaintPacer& pacer;
    };

    MessageBoxes& boxes_;
    PaintPacer& pacer_;
};

} // namespace

// "Start": writes the image of the selected type, bank after bank, one byte per code
// field, letting the window's events run after every byte. A run that ends by itself or
// by Escape replaces the old image (after Escape with the prefix written so far). A run
// that fails, or whose window is closed meanwhile, leaves the old image as it was.
void LUMF5::cmdCode_Click()
{
    if (running_)
        return;
    cmdCode->setEnabled(false);
    cmdSchließen->setEnabled(false);
    running_ = true;
    abortFlag_ = false;
    closeAfterRun_ = false;
    discardImage_ = false;

    // The window's events run inside the run; should one of them delete the window, the
    // run must stop touching it.
    const QPointer<LUMF5> alive(this);
    std::string failure;
    // The "00" put into empty fields reach the workbook in one save at the end.
    datHEX.setDeferredSaving(true);
    try {
        EpromImageWriter image(files_.imageDirectory / "EPR-COD", *files_.imageFileCalls);
        writeImage(image, alive);
        if (!alive.isNull() && !discardImage_)
            image.commit();
    } catch (const LumError& error) {
        failure = error.what();
    } catch (const std::exception& error) {
        failure = std::string("Die EPROM-Erstellung ist gescheitert: ") + error.what();
    }
    if (alive.isNull())
        return; // the cursor went with the window and has saved on closing

    try {
        datHEX.setDeferredSaving(false);
    } catch (const LumError& error) {
        failure += (failure.empty() ? "" : "\n\n") + std::string(error.what());
    }
    endRun();
    if (!failure.empty())
        showFailure(failure);
    if (closeAfterRun_)
        unload();
}

void LUMF5::writeImage(EpromByteSink& image, const QPointer<LUMF5>& alive)
{
    // A yield after every byte must not mean a repaint after every byte. The pacer ends
    // with the run, before any box about its end is shown.
    PaintPacer pacer(*this);
    BoxesBesideThePacer boxes(Messages(), pacer);
    const ScopedMessageBoxes boxesDuringTheRun(boxes);
    struct ShownPacer {
        ShownPacer(const QPointer<LUMF5>& shown, PaintPacer& pacer) : window(shown) { window->pacer_ = &pacer; }
        ~ShownPacer()
        {
            if (!window.isNull())
                window->pacer_ = nullptr;
        }
        const QPointer<LUMF5>& window;
    } const shownPacer(alive, pacer);

    const EpromRun* run = nullptr;
    EpromRunHooks hooks;
    hooks.bankLetter = [this](int bank) {
        const QString letter = (*lblTabelle)(bank).caption();
        return letter.isEmpty() ? '?' : letter.at(0).toLatin1();
    };
    hooks.bankBegun = [this](int bank, char) { showBankBegun(bank); };
    hooks.recordBegun = [this](int bank, int record) { showRecordBegun(bank, record); };
    hooks.byteWritten = [this, &run, &pacer] {
        if (byteObserver_)
            byteObserver_(run->bank(), run->record(), run->field());
        pacer.yield();
    };
    hooks.abortRequested = [this, &alive] { return alive.isNull() || escapeSeen(); };
    hooks.bankFinished = [this](int) { clearProgressRow(); };

    BoundBoxRecordSource tables(datHEX, *Text1);
    EpromRun imageRun(type_, tables, image, std::move(hooks));
    run = &imageRun;
    imageRun.runToEnd();
}

bool LUMF5::isPacingRepaints() const { return pacer_ != nullptr && pacer_->isHolding(); }

void LUMF5::showBankBegun(int bank)
{
    txtHexausgabe->refresh();
    txtAdresse->refresh();
    Label& mark = (*lblTabelle)(bank);
    mark.setBackColor(ToQColor(QBColor::LightBlue));
    mark.refresh();
}

void LUMF5::showRecordBegun(int bank, int record)
{
    bankInWork_ = bank;
    recordInWork_ = record;
    UPText();
    colourProgressRow(record);
}

// Cells only ever turn red within a bank; one that is red already needs no painting.
void LUMF5::colourProgressRow(int record)
{
    const QColor red = ToQColor(QBColor::LightRed);
    for (int cell = 0; cell < kProgressCellCount; ++cell) {
        Shape& shape = (*Shape1)(cell);
        if (IsProgressCellRed(cell, record) && shape.fillColor() != red) {
            shape.setFillColor(red);
            shape.refresh();
        }
    }
}

void LUMF5::clearProgressRow()
{
    for (Shape& cell : *Shape1)
        cell.setFillColor(ToQColor(QBColor::Yellow));
}

bool LUMF5::escapeSeen()
{
    if (KeyState::instance().isDown(Qt::Key_Escape))
        abortFlag_ = true;
    return abortFlag_;
}

void LUMF5::endRun()
{
    clearProgressRow();
    UPEprom();
    cmdCode->setEnabled(true);
    cmdSchließen->setEnabled(true);
    running_ = false;
}

} // namespace lum
