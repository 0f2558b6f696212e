// Timed runs: a span of characters of the selected table shown one after the other on
// the display panel, with a pause after each that the speed bar sets.
#include "shell/main_window.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "common/table_letter.hpp"
#include "display/playback_span.hpp"
#include "platform/clock.hpp"
#include "platform/command_button.hpp"
#include "platform/event_wait.hpp"
#include "platform/input_hold.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"

#include <QSignalBlocker>

namespace lum {

namespace {

constexpr std::size_t kRecordsPerTable = 256;

const QString kSpanRefused =
    QStringLiteral("Für die Zeichen nur Werte zwischen 0 und 255 einsetzbar !\r\n"
                   "   ( Zuerst der kleinere, dann der größere Wert )");

void ShowRunState(Label& label, QBColor color, const QString& caption)
{
    label.setForeColor(ToQColor(color));
    label.setCaption(caption);
    label.refresh();
}

// Measured on the program's monotonic clock; the window keeps painting meanwhile.
void PauseAfterCharacter(std::int32_t playbackDelay)
{
    const auto pause = PlaybackPause(playbackDelay);
    if (pause <= std::chrono::milliseconds::zero())
        return;
    Clock& clock = AppClock();
    WaitUntil(clock, clock.now() + pause);
}

} // namespace

void LUM::connectPlaybackHandlers()
{
    connect(cmdZeichen, &CommandButton::Click, this, [this] { cmdZeichen_Click(); });
    connect(HScroll1, &ScrollBar::changed, this, [this] { HScroll1_Change(); });
    connect(cmdAblauf, &CommandButton::Click, this, [this] { cmdAblauf_Click(); });
}

// The next run shows the first character only.
void LUM::cmdZeichen_Click() { Text2(1).setText(Text2(0).text()); }

void LUM::HScroll1_Change()
{
    {
        // The first change gives the bar its working range; a value that the new range
        // moves belongs to this change, so the bar does not raise another.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setMin(PlaybackSpeedBar::kMin);
        HScroll1->setMax(PlaybackSpeedBar::kMax);
        HScroll1->setLargeChange(PlaybackSpeedBar::kLargeChange);
        HScroll1->setSmallChange(PlaybackSpeedBar::kSmallChange);
    }
    PlaybackDelay = HScroll1->value();
}

// Runs inside this handler: clicks and keys made meanwhile take effect after it.
void LUM::cmdAblauf_Click()
{
    if (!Data1Cursor.isOpen())
        return; // no workbook: nothing to show
    const InputHold hold;
    try {
        Data1Cursor.moveFirst();
        ShowRunState(Label4(1), QBColor::LightRed, QStringLiteral("Bitte warten"));
        const auto span =
            ReadPlaybackSpan(ToStdString(Text2(0).text()), ToStdString(Text2(1).text()));
        if (span)
            playSpan(*span);
        else
            Messages().ok(QStringLiteral("ERROR"), kSpanRefused);
    } catch (const LumError& error) {
        ShowFileError(error);
    }
    ShowRunState(Label4(1), QBColor::Black, QStringLiteral("(+) Geschwindigkeit (-)"));
}

// The records stand in order of character number, so character c is c moves from the
// first. Each move renders the new character through lblZC; the forced repaint of
// lblSP(0) paints it on the panel.
void LUM::playSpan(const PlaybackSpan& span)
{
    for (int step = 0; step < span.first; ++step)
        if (!stepToNextRecord())
            return;
    for (int character = span.first; character <= span.last; ++character) {
        if (character != span.first && !stepToNextRecord())
            return;
        lblSP(0).refresh();
        PauseAfterCharacter(PlaybackDelay);
    }
}

// A table with fewer records than the span needs ends the run at its last record.
bool LUM::stepToNextRecord()
{
    const std::size_t records = Data1Cursor.recordCount();
    if (Data1Cursor.position() + 1 < records) {
        Data1Cursor.moveNext();
        return true;
    }
    Messages().ok(QStringLiteral("Fehler"),
                  QStringLiteral("Die Tabelle %1 enthält nur %2 statt %3 Zeichen.\r\n"
                                 "Der Ablauf endet beim letzten Zeichen der Tabelle.")
                      .arg(QLatin1Char(TableLetter(selectedTable_)))
                      .arg(records)
                      .arg(kRecordsPerTable));
    return false;
}

} // namespace lum
