/*
 * Plays spans of characters in the main window on a fake clock and checks what the window shows
 * during and after a run. The fixture fills the two span fields and clicks the start button; while
 * the run waits, the clock's hook records the window and moves the time on. The click returns when
 * the run is over, so a test can compare the recorded pauses, the message boxes and the final
 * record straight afterwards. A test that counts on pauses has to move the speed bar first,
 * because an untouched bar gives no waits.
 */
#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/fake_clock.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "support/main_window_fixture.hpp"

#include <QCloseEvent>

#include <chrono>
#include <string>
#include <vector>

namespace lum::test {
namespace {

using namespace std::chrono_literals;

const std::string kSpanRefused = "Für die Zeichen nur Werte zwischen 0 und 255 einsetzbar !\r\n"
                                 "   ( Zuerst der kleinere, dann der größere Wert )";

// Both ends are included. A first number above the last gives an empty list, so Numbers(1, 0)
// stands for a run that pauses on no character.
std::vector<std::string> Numbers(int first, int last)
{
    std::vector<std::string> numbers;
    for (int number = first; number <= last; ++number)
        numbers.push_back(std::to_string(number));
    return numbers;
}

// Runs on a fake clock: each pause is one wait that takes exactly its time, and the
// test looks at the window while the run waits.
class Playback : public MainWindowTest {
protected:
    struct Pause {
        std::string character; // lblZC
        bool ledsShowIt;       // the LEDs show that character of the table
        QString runLabel;
        QColor runLabelColour;
    };

    // Records what the window shows at each pause of the run.
    void watchPauses(int table)
    {
        // The table must be the one the window is showing, because the LEDs are compared with the
        // fixture codes of that table. Advancing the clock by the full limit ends the pause in one
        // wait, so one entry in pauses_ stands for one character.
        clock_.setWaitHook([this, table](FakeClock& clock, Clock::Duration limit) {
            const std::string character = find<Label>("lblZC").caption().toStdString();
            pauses_.push_back({character, litLeds() == LedsOf(FixtureCodes(table, std::stoi(character))),
                               runLabel().caption(), runLabel().foreColor()});
            // Called after the entry is stored and before the time moves on: in the first pause
            // pauses_ already has one entry, and the run is still waiting.
            if (duringPause_)
                duringPause_();
            clock.advance(limit);
        });
    }

    std::vector<std::string> pausedCharacters() const
    {
        std::vector<std::string> characters;
        for (const Pause& pause : pauses_)
            characters.push_back(pause.character);
        return characters;
    }

    TextBox& spanField(int index) const { return find<TextBox>(IndexedName("Text2", index)); }
    Label& runLabel() const { return find<Label>(IndexedName("Label4", 1)); }
    ScrollBar& speedBar() const { return find<ScrollBar>("HScroll1"); }

    // The records are cleared after the fields are filled and before the click, so what they hold
    // afterwards belongs to this run alone, even when a test calls this in a loop.
    void run(const QString& first, const QString& last)
    {
        spanField(0).setText(first);
        spanField(1).setText(last);
        pauses_.clear();
        boxes_.clear();
        QTest::mouseClick(&find<CommandButton>("cmdAblauf"), Qt::LeftButton);
    }

    void expectIdleLabel() const
    {
        EXPECT_EQ(runLabel().caption(), "(+) Geschwindigkeit (-)");
        EXPECT_EQ(runLabel().foreColor(), ToQColor(QBColor::Black));
    }

    FakeClock clock_;
    std::vector<Pause> pauses_;
    std::function<void()> duringPause_;

private:
    // Declared after clock_, so the clock is built before this member takes it and is destroyed
    // after it.
    ScopedClock useClock_{clock_};
};

TEST_F(Playback, ARunShowsEachCharacterOfTheSpanAndEndsOnTheLast)
{
    start();
    watchPauses(1);
    // The bar has to be moved once, as without that the run would not wait and the hook would
    // record nothing.
    speedBar().setValue(1); // one millisecond per character

    const struct {
        const char* first;
        const char* last;
        int from;
        int to;
        // clang-format off
    } cases[] = {
        {"0", "255", 0, 255},   {"10", "10", 10, 10},   {"1.5", "3", 2, 3},
        {"2.5", "3", 2, 3},     {"12abc", "13", 12, 13}, {"3", "4.5", 3, 4},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        click(DataArrow::Last); // the run starts from the first record all the same
        run(c.first, c.last);

        EXPECT_EQ(pausedCharacters(), Numbers(c.from, c.to));
        for (const Pause& pause : pauses_) {
            EXPECT_TRUE(pause.ledsShowIt) << pause.character;
            EXPECT_EQ(pause.runLabel, "Bitte warten");
            EXPECT_EQ(pause.runLabelColour, ToQColor(QBColor::LightRed));
        }
        EXPECT_EQ(find<Label>("lblZC").caption().toStdString(), std::to_string(c.to));
        // The cursor stays on the last character played, so the entry fields hold that record's
        // column texts.
        EXPECT_EQ(entryTexts(), FixtureCodes(1, c.to));
        EXPECT_TRUE(boxes_.shown().empty());
        expectIdleLabel();
    }
}

TEST_F(Playback, UebernahmeMakesTheSpanOneCharacter)
{
    start();
    watchPauses(1);
    speedBar().setValue(1);
    spanField(0).setText("10");
    // This click copies the first field into the second. The run below is given the copied text,
    // so a wrong copy would also change the characters played.
    QTest::mouseClick(&find<CommandButton>("cmdZeichen"), Qt::LeftButton);
    EXPECT_EQ(spanField(1).text(), "10");

    run("10", spanField(1).text());
    EXPECT_EQ(pausedCharacters(), Numbers(10, 10));
}

TEST_F(Playback, ARefusedSpanIsReportedAndLeavesTheCursorOnCharacterZero)
{
    start();
    watchPauses(1);
    std::vector<std::string> shownDuringBox;
    // Called while the box is on the screen, which is the one moment to see the label and the
    // cursor between the refusal and the end of the run.
    boxes_.setOnShow([&](const ScriptedMessageBoxes::Box&) {
        shownDuringBox.push_back(runLabel().caption().toStdString() + " / "
                                 + find<Label>("lblZC").caption().toStdString());
    });

    const struct {
        const char* first;
        const char* last;
    } cases[] = {
        {"20", "10"}, {"-1", "5"}, {"0", "256"},
        {" 5", "9"},  {"5", ""},   {"65536", "5"}, // 65536 would wrap round to 0 in 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.last);
        // Moves two records away from character 0, so that finding the cursor there afterwards
        // shows that the refused run has put it back.
        click(DataArrow::Next);
        click(DataArrow::Next);
        shownDuringBox.clear();
        run(c.first, c.last);

        // An assertion that ends the test, because the lines below index the first box.
        ASSERT_EQ(boxes_.shown().size(), 1U);
        EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
        EXPECT_EQ(boxes_.shown()[0].text, kSpanRefused);
        EXPECT_EQ(boxes_.shown()[0].buttons, ScriptedMessageBoxes::Buttons::Ok);
        // By the time the message appears the run has already changed its label and gone to
        // character 0; the label returns to its idle text once the box is closed.
        EXPECT_EQ(shownDuringBox, std::vector<std::string>{"Bitte warten / 0"});
        EXPECT_TRUE(pauses_.empty());
        EXPECT_EQ(find<Label>("lblZC").caption(), "0");
        expectIdleLabel();
    }
}

// The bar gets its working range with its first change; its value is the pause in
// milliseconds, measured on the clock however the waiting is cut up.
TEST_F(Playback, TheSpeedBarSetsThePauseAfterEachCharacter)
{
    LUM& lum = start();
    ScrollBar& bar = speedBar();
    EXPECT_EQ(lum.playback().PlaybackDelay, 0);
    EXPECT_EQ(bar.max(), 32767);

    // 7000 is still allowed by the first maximum of 32767. The change then narrows the range to 1
    // to 5000, which cuts the value itself down to 5000.
    bar.setValue(7000);
    EXPECT_EQ(bar.min(), 1);
    EXPECT_EQ(bar.max(), 5000);
    EXPECT_EQ(bar.smallChange(), 50);
    EXPECT_EQ(bar.largeChange(), 500);
    EXPECT_EQ(lum.playback().PlaybackDelay, 5000);
    // One small step takes 50 from 5000 and gives 4950; the page step below takes another 500 and
    // gives 4450.
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(lum.playback().PlaybackDelay, 4950);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(lum.playback().PlaybackDelay, 4450);
    // 0 lies below the new minimum, so the bar stops at 1 and the delay cannot return to its
    // untouched value of 0.
    bar.setValue(0);
    EXPECT_EQ(lum.playback().PlaybackDelay, 1);

    bar.setValue(500);
    // A step of 0 is a marker for letting the whole wait pass at once. With 100 ms the hook
    // returns before the limit, so the run has to wait again for the rest.
    for (const Clock::Duration waitStep : {Clock::Duration(0), Clock::Duration(100ms)}) {
        clock_.setWaitHook([waitStep](FakeClock& clock, Clock::Duration limit) {
            clock.advance(waitStep == Clock::Duration(0) ? limit : waitStep);
        });
        const int waitsBefore = clock_.waits();
        const auto before = clock_.now();
        run("3", "5");
        EXPECT_EQ(clock_.now() - before, 1500ms);
        // Three characters at 500 ms make 1500 ms either way: 3 full waits, or 5 slices of 100 ms
        // for each character, 15 in all.
        EXPECT_EQ(clock_.waits() - waitsBefore, waitStep == Clock::Duration(0) ? 3 : 15);
        EXPECT_EQ(find<Label>("lblZC").caption(), "5");
    }
}

// Before the bar is first moved each character gets its one forced repaint and no pause.
TEST_F(Playback, WithTheBarUntouchedEachCharacterIsPaintedOnceWithoutWaiting)
{
    start();
    SettleEvents();
    std::vector<std::string> painted;
    class PaintWatch : public QObject {
    public:
        explicit PaintWatch(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                onPaint_();
            // False passes the event on, so the label still paints itself and the watch merely
            // listens.
            return false;
        }

    private:
        std::function<void()> onPaint_;
    } watch([&] { painted.push_back(find<Label>("lblZC").caption().toStdString()); });
    // A paint of this label is the signal, and the character is read from lblZC at that moment. A
    // second repaint of the same character would therefore show as a duplicate in the list.
    find<Label>(IndexedName("lblSP", 0)).installEventFilter(&watch);

    run("5", "9");
    find<Label>(IndexedName("lblSP", 0)).removeEventFilter(&watch);

    EXPECT_EQ(clock_.waits(), 0);
    // Making the run's label red may paint character 0 first, where the run starts.
    while (!painted.empty() && painted.front() == "0")
        painted.erase(painted.begin());
    EXPECT_EQ(painted, Numbers(5, 9));
}

TEST_F(Playback, AShortTableEndsTheRunOnItsLastRecordWithAMessage)
{
    start("workbooks/gnumeric-irregular.xls");
    find<ScrollBar>("hscBereich").setValue(16); // "P" holds only 100 records
    watchPauses(16);
    speedBar().setValue(1);

    // The second span begins beyond the last record, 99, so no character is paused on, yet the run
    // ends on 99 with the same message as the first.
    for (const auto& [first, last, shown] :
         {std::tuple{"0", "255", Numbers(0, 99)}, std::tuple{"150", "160", Numbers(1, 0)}}) {
        SCOPED_TRACE(first);
        run(first, last);
        EXPECT_EQ(pausedCharacters(), shown);
        ASSERT_EQ(boxes_.shown().size(), 1U);
        EXPECT_EQ(boxes_.shown()[0].title, "Fehler");
        EXPECT_EQ(boxes_.shown()[0].text, "Die Tabelle P enthält nur 100 statt 256 Zeichen.\r\n"
                                          "Der Ablauf endet beim letzten Zeichen der Tabelle.");
        EXPECT_EQ(find<Label>("lblZC").caption(), "99");
        expectIdleLabel();
    }
}

// Records 5 ... 8 and 10 of table "M" hold codes the entry check refuses ("1G" in record
// 9 passes, it reads as 1): leaving each of them warns, and the
// run goes on after each message.
TEST_F(Playback, AWarningOfTheEntryCheckInterruptsTheRunOnlyWhileItIsShown)
{
    start("workbooks/gnumeric-irregular.xls");
    find<ScrollBar>("hscBereich").setValue(13);
    std::vector<std::string> labelDuringBox;
    boxes_.setOnShow(
        [&](const ScriptedMessageBoxes::Box&) { labelDuringBox.push_back(runLabel().caption().toStdString()); });
    speedBar().setValue(1);
    // Replaces watchPauses because just the characters are compared here. The other fields of the
    // entry are filled with constants that nothing reads.
    clock_.setWaitHook([this](FakeClock& clock, Clock::Duration limit) {
        pauses_.push_back({find<Label>("lblZC").caption().toStdString(), true, {}, {}});
        clock.advance(limit);
    });

    run("3", "12");
    EXPECT_EQ(pausedCharacters(), Numbers(3, 12));
    // Records 5, 6, 7, 8 and 10 make five messages. All five lie before the end of the span, so
    // the run leaves each of them.
    ASSERT_EQ(boxes_.shown().size(), 5U);
    for (const auto& box : boxes_.shown())
        EXPECT_EQ(box.text.substr(0, 35), "Falscher Code in der letzten Eingab");
    // The label keeps its waiting text while a warning is open, so the warning does not count as
    // the end of the run.
    EXPECT_EQ(labelDuringBox, std::vector<std::string>(5, "Bitte warten"));
    EXPECT_EQ(find<Label>("lblZC").caption(), "12");
    expectIdleLabel();
}

// The window paints during a run but takes clicks, keys and its close button only
// after it.
TEST_F(Playback, InputMadeDuringARunTakesEffectAfterIt)
{
    LUM& lum = start();
    watchPauses(1);
    speedBar().setValue(50);
    Label& lbl00 = find<Label>("lbl00");
    Shape& dot0 = find<Shape>(IndexedName("shaANW", 0));
    Shape& dot9 = find<Shape>(IndexedName("shaANW", 9));
    bool handledDuringRun = false;
    duringPause_ = [&] {
        // The input is made in the first pause alone; repeating it in the later pauses would type
        // further digits and click the dots again.
        if (pauses_.size() != 1)
            return;
        // One click is sent to the window at the label's position and the next to the label
        // itself, so input arriving by either way has to be held back.
        QTest::mouseClick(lum.windowHandle(), Qt::LeftButton, {}, lbl00.mapTo(&lum, lbl00.rect().center()));
        QTest::mouseClick(&find<Label>("lbl09"), Qt::LeftButton);
        QTest::keyClicks(&spanField(0), "7");
        QCloseEvent closeButton;
        QCoreApplication::sendEvent(lum.windowHandle(), &closeButton);
        // Processes events while the run still waits, so that input let through too early would
        // take effect before the check below.
        QCoreApplication::processEvents();
        // Field 0 holds "1" from the call of run, so any other text means that the key was handled
        // too soon.
        handledDuringRun = dot0.fillStyle() == FillStyle::Solid || dot9.fillStyle() == FillStyle::Solid
                           || spanField(0).text() != "1" || !lum.isVisible();
    };

    run("1", "3");
    EXPECT_EQ(pausedCharacters(), Numbers(1, 3));
    EXPECT_FALSE(handledDuringRun);
    EXPECT_EQ(dot0.fillStyle(), FillStyle::Transparent);
    // The close request is still held when run returns; the window goes when events are next
    // processed.
    EXPECT_TRUE(Forms::isLoaded<LUM>());

    QCoreApplication::processEvents(); // the held input arrives, in its order
    EXPECT_EQ(dot0.fillStyle(), FillStyle::Solid);
    EXPECT_EQ(dot9.fillStyle(), FillStyle::Solid);
    // Dot 9 is row 1 of column 1, since 9 = 1 * 8 + 1, and bit 1 makes the column's text "02".
    EXPECT_EQ(find<Label>(IndexedName("lblANW", 1)).caption(), "02");
    // The key may land before or after the "1", depending on the text cursor, so only its presence
    // is checked.
    EXPECT_TRUE(spanField(0).text().contains('7')) << spanField(0).text().toStdString();
    EXPECT_FALSE(Forms::isLoaded<LUM>());
    EXPECT_FALSE(lum.isVisible());
}

} // namespace
} // namespace lum::test
