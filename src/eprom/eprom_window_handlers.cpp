#include "eprom/eprom_window.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "eprom/address_text.hpp"
#include "platform/command_button.hpp"
#include "platform/key_state.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/option_button.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"

#include <QCloseEvent>

namespace lum {

void LUMF5::Form_Load()
{
    // Escape is read from the key events the application sees from now on.
    KeyState::instance();
    UPEprom();
    // The cursor opens right after the load, as the data control does.
    try {
        files_ = chosenFiles();
        datHEX.setDatabaseName(files_.workbook.string());
        datHEX.open();
    } catch (const LumError& error) {
        showFailure(error.what());
    }
}

void LUMF5::Form_Activate()
{
    txtHexausgabe->setText(QStringLiteral("Adreßbereich"));
    txtAdresse->setText(QString());
}

void LUMF5::UPEprom()
{
    for (Label& mark : *lblTabelle)
        mark.setBackColor(ToQColor(QBColor::LightRed));
    for (int k = 0; k < EpromType::kTypeCount; ++k) {
        if (!(*optEprom)(k).value())
            continue;
        type_ = EpromType(k);
        for (int bank = 0; bank < type_.bankCount(); ++bank)
            (*lblTabelle)(bank).setBackColor(ToQColor(QBColor::LightGreen));
        return;
    }
}

void LUMF5::UPText()
{
    // The range stays the same through a bank: a box given its own text again would only
    // be painted again.
    const QString range = ToQString(EpromRangeText(bankInWork_));
    if (txtHexausgabe->text() != range)
        txtHexausgabe->setText(range);
    txtAdresse->setText(ToQString(EpromAddressText(bankInWork_, recordInWork_)));
}

// One handler for all 16 selectors; it does not care which one moved. Bringing a value
// into the new range changes that bar too, which lands here again: the outer call does
// the whole work, so the inner ones return at once.
void LUMF5::scrBereich_Change()
{
    if (inSelectorChange_)
        return;
    inSelectorChange_ = true;
    for (ScrollBar& bar : *scrBereich) {
        bar.setMin(1);
        bar.setMax(26);
        bar.setLargeChange(5);
        bar.setSmallChange(1);
    }
    for (int bank = 0; bank < scrBereich->count(); ++bank)
        (*lblTabelle)(bank).setCaption(QString(QChar(64 + (*scrBereich)(bank).value())));
    inSelectorChange_ = false;
}

void LUMF5::optEprom_Click(int) { UPEprom(); }

void LUMF5::cmdSchließen_Click() { unload(); }

// The close button is live during a run, while "Schließen" is not: the run stops at its
// next byte, the half-made image is thrown away, and the window goes once the run has ended.
void LUMF5::closeEvent(QCloseEvent* event)
{
    if (running_ && !isUnloading()) {
        abortFlag_ = true;
        discardImage_ = true;
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

void LUMF5::Form_Unload()
{
    // A run still going stops at its next byte and leaves the old image.
    abortFlag_ = true;
    discardImage_ = true;
    try {
        datHEX.close(); // writes the "00" fills of the record in work
    } catch (const LumError& error) {
        showFailure(error.what());
    }
}

void LUMF5::showFailure(const std::string& message) { Messages().ok(QStringLiteral("ERROR"), ToQString(message)); }

} // namespace lum
