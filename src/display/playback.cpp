#include "display/playback.hpp"

#include "common/colors.hpp"
#include "common/record_navigator.hpp"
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

const QString kSpanRefused = QStringLiteral("Für die Zeichen nur Werte zwischen 0 und 255 einsetzbar !\r\n"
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

Playback::Playback(const Controls& controls, RecordSet& cursor, TableLetterOf tableLetter)
    : controls_(controls), cursor_(cursor), tableLetter_(std::move(tableLetter))
{
    connect(&controls_.cmdZeichen, &CommandButton::Click, this, [this] { cmdZeichen_Click(); });
    connect(&controls_.HScroll1, &ScrollBar::changed, this, [this] { HScroll1_Change(); });
    connect(&controls_.cmdAblauf, &CommandButton::Click, this, [this] { cmdAblauf_Click(); });
}

// The next run shows the first character only.
void Playback::cmdZeichen_Click() { controls_.Text2(1).setText(controls_.Text2(0).text()); }

void Playback::HScroll1_Change()
{
    ScrollBar& bar = controls_.HScroll1;
    {
        // The first change gives the bar its working range; a value that the new range
        // moves belongs to this change, so the bar does not raise another.
        const QSignalBlocker quiet(bar);
        bar.setMin(PlaybackSpeedBar::kMin);
        bar.setMax(PlaybackSpeedBar::kMax);
        bar.setLargeChange(PlaybackSpeedBar::kLargeChange);
        bar.setSmallChange(PlaybackSpeedBar::kSmallChange);
    }
    PlaybackDelay = bar.value();
}

// Runs inside this handler: clicks and keys made meanwhile take effect after it.
void Playback::cmdAblauf_Click()
{
    if (!cursor_.isOpen())
        return; // no workbook: nothing to show
    const InputHold hold;
    Label& state = controls_.Label4(1);
    RunShowingFailures([&] {
        cursor_.moveFirst();
        ShowRunState(state, QBColor::LightRed, QStringLiteral("Bitte warten"));
        const auto span =
            ReadPlaybackSpan(ToStdString(controls_.Text2(0).text()), ToStdString(controls_.Text2(1).text()));
        if (span)
            playSpan(*span);
        else
            Messages().ok(QStringLiteral("ERROR"), kSpanRefused);
    });
    ShowRunState(state, QBColor::Black, QStringLiteral("(+) Geschwindigkeit (-)"));
}

// The records stand in order of character number, so character c is c moves from the
// first. Each move renders the new character through lblZC; the forced repaint of
// lblSP(0) paints it on the panel.
void Playback::playSpan(const PlaybackSpan& span)
{
    for (int step = 0; step < span.first; ++step)
        if (!stepToNextRecord())
            return;
    for (int character = span.first; character <= span.last; ++character) {
        if (character != span.first && !stepToNextRecord())
            return;
        controls_.lblSP(0).refresh();
        PauseAfterCharacter(PlaybackDelay);
    }
}

// A table with fewer records than the span needs ends the run at its last record.
bool Playback::stepToNextRecord()
{
    const std::size_t records = cursor_.recordCount();
    if (cursor_.position() + 1 < records) {
        cursor_.moveNext();
        return true;
    }
    Messages().ok(QStringLiteral("Fehler"), QStringLiteral("Die Tabelle %1 enthält nur %2 statt %3 Zeichen.\r\n"
                                                           "Der Ablauf endet beim letzten Zeichen der Tabelle.")
                                                .arg(QLatin1Char(tableLetter_()))
                                                .arg(records)
                                                .arg(kCharactersPerTable));
    return false;
}

} // namespace lum
