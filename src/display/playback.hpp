#pragma once

#include "platform/control_array.hpp"

#include <QObject>

#include <cstdint>
#include <functional>

namespace lum {

class CommandButton;
class Label;
class RecordSet;
class ScrollBar;
class TextBox;
struct PlaybackSpan;

// Timed runs: a span of characters of the selected table shown one after the other on
// the display panel, with a pause after each that the speed bar sets. The run moves the
// main window's record cursor; the display follows through the change of lblZC.
class Playback : public QObject {
public:
    struct Controls {
        const ControlArray<TextBox>& Text2; // first and last character
        ScrollBar& HScroll1;
        const ControlArray<Label>& Label4; // 1: speed heading and run state
        const ControlArray<Label>& lblSP;  // 0: the label whose repaint paints the step
        CommandButton& cmdZeichen;
        CommandButton& cmdAblauf;
    };
    // The letter of the table the cursor stands on.
    using TableLetterOf = std::function<char()>;

    Playback(const Controls& controls, RecordSet& cursor, TableLetterOf tableLetter);

    void cmdZeichen_Click();
    void HScroll1_Change();
    void cmdAblauf_Click();

    // The speed bar's value since its first change: the pause after each character.
    std::int32_t PlaybackDelay = 0;

private:
    void playSpan(const PlaybackSpan& span);
    bool stepToNextRecord();

    Controls controls_;
    RecordSet& cursor_;
    TableLetterOf tableLetter_;
};

} // namespace lum
