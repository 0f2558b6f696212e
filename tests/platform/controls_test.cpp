/*
 * Exercises the single controls through their own calls and through simulated mouse and key input,
 * and pins down when they raise their change or click signals. Signal spies keep a running total,
 * so an unchanged count after a step means that the step raised nothing. The scroll bar fixture
 * attaches its spy to a bar still at its defaults, so range changes made by a test are counted
 * too. The button tests cover a click from inside the handler and the focus leaving a disabled
 * button.
 */
#include "platform/command_button.hpp"
#include "platform/label.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(Label, RaisesChangeOnlyWhenTheCaptionDiffers)
{
    Label label(nullptr, "lblCode", "Inhalt");
    QSignalSpy changes(&label, &Label::changed);

    label.setCaption("Inhalt");
    EXPECT_EQ(changes.count(), 0);
    label.setCaption("A");
    EXPECT_EQ(changes.count(), 1);
    label.setCaption("A");
    EXPECT_EQ(changes.count(), 1);
    label.setCaptionSilently("B");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(label.caption(), QString("B"));
}

TEST(Label, RaisesClickOnAPressAndReleaseOverIt)
{
    Label label(nullptr, "lbl00");
    label.resize(22, 22);
    label.show();
    QSignalSpy clicks(&label, &Label::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // Only the left button counts as a click, so the total stays at 1.
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
}

// The bar at its platform defaults, as every window starts it.
class FreshScrollBar : public ::testing::Test {
protected:
    // Declared before the spy, since members are built in this order and the spy needs a finished
    // bar to connect to.
    ScrollBar bar{Qt::Horizontal, nullptr, "hscBereich"};
    QSignalSpy changes{&bar, &ScrollBar::changed};
};

TEST_F(FreshScrollBar, HasThePlatformDefaults)
{
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 32767);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(bar.smallChange(), 1);
    EXPECT_EQ(bar.largeChange(), 1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(FreshScrollBar, RaisesChangeForCodeAndClampingButNotForTheSameValue)
{
    bar.setValue(300);
    EXPECT_EQ(changes.count(), 1);
    bar.setValue(300);
    EXPECT_EQ(changes.count(), 1);

    bar.setMin(1); // 300 lies inside: no change
    EXPECT_EQ(changes.count(), 1);
    // The value 300 lies above the new maximum, so it is clamped to 26, and that clamping is the
    // second change.
    bar.setMax(26);
    EXPECT_EQ(bar.value(), 26);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FreshScrollBar, RaisesChangeWhenANewMinLiftsTheValue)
{
    bar.setMin(1);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(FreshScrollBar, TheHandlerMayResetTheRangeItIsRaisedFrom)
{
    // What every bar handler does first: set the working range again.
    std::vector<int> seen;
    // Clamping raises the signal as well, so setMax(26) may enter this handler again before the
    // outer run has read the value. That is why the test looks at the last value seen and not at
    // the number of runs.
    QObject::connect(&bar, &ScrollBar::changed, [&] {
        bar.setMin(1);
        bar.setMax(26);
        bar.setLargeChange(5);
        seen.push_back(bar.value());
    });
    bar.setValue(32767);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 26);
    EXPECT_EQ(bar.value(), 26);
}

TEST_F(FreshScrollBar, UserStepsRaiseChange)
{
    bar.setMin(1);
    bar.setMax(26);
    bar.setLargeChange(5);
    // Lifting the minimum to 1 has already moved the value from 0 and raised a change, so the spy
    // is emptied to count the two user steps alone.
    changes.clear();
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.value(), 2);
    // A page step adds the large change: 2 + 5 = 7.
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar.value(), 7);
    EXPECT_EQ(changes.count(), 2);
}

TEST(ScrollBar, VerticalBarHasMinAtTheTop)
{
    ScrollBar bar(Qt::Vertical, nullptr, "scrBereich(0)");
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
    EXPECT_FALSE(bar.invertedAppearance());
}

TEST(TextBox, LockedTakesNoTypingButCanBeSelected)
{
    TextBox box(nullptr, "Text1(4)", "3E");
    box.show();
    box.setLocked(true);
    QTest::keyClicks(&box, "7");
    EXPECT_EQ(box.text(), QString("3E"));
    box.selectAll();
    EXPECT_EQ(box.selectedText(), QString("3E"));

    box.setLocked(false);
    // Placing the cursor also drops the selection left by selectAll(). With "3E" still selected,
    // the typed 7 would replace it instead of giving "3E7".
    box.setCursorPosition(2);
    QTest::keyClicks(&box, "7");
    EXPECT_EQ(box.text(), QString("3E7"));
}

TEST(TextBox, PaintsItsBackColor)
{
    TextBox box(nullptr, "Text1(4)");
    box.resize(20, 21);
    box.setLocked(true);
    box.setBackColor(Qt::yellow);
    // The point lies near the middle of the 20 x 21 box, away from its frame, and the box has no
    // text that could cover it.
    EXPECT_EQ(box.grab().toImage().pixelColor(10, 10), QColor(Qt::yellow));
}

TEST(OptionButton, GroupsAreExclusiveOnTheirOwn)
{
    // Two groups on one parent: the window's options and those over a frame.
    QWidget window;
    QButtonGroup& ledColours = MakeOptionGroup(window);
    QButtonGroup& types = MakeOptionGroup(window);
    OptionButton red(&window, ledColours, "Option1", "rot");
    OptionButton green(&window, ledColours, "Option2", "grün");
    OptionButton small(&window, types, "optEprom(0)", "  8 k (2764)");
    red.setValue(true);
    small.setValue(true);

    // Green shares its group with red alone, so the click clears red and leaves small set,
    // although all three have the same parent.
    green.click();
    EXPECT_TRUE(green.value());
    EXPECT_FALSE(red.value());
    EXPECT_TRUE(small.value());
    // Clicking the option that is already set must not clear it, or the group would be left with
    // no choice.
    green.click();
    EXPECT_TRUE(green.value());
}

// A click that comes while the button's Click handler still runs (it waits on a box, or
// lets events run) is dropped; the next click after it runs again.
TEST(CommandButton, AClickWhileItsHandlerRunsIsDropped)
{
    CommandButton button(nullptr, "cmdCode", "Start");
    int runs = 0;
    int nested = 0;
    QObject::connect(&button, &CommandButton::Click, [&] {
        ++runs;
        // Only the first run clicks again; otherwise a click that was not dropped would recurse
        // without end. If the inner click is dropped, nested stays at 1; if it ran, it would be 2.
        if (runs == 1) {
            button.click();
            nested = runs;
        }
    });
    button.click();
    EXPECT_EQ(nested, 1);
    button.click();
    EXPECT_EQ(runs, 2);
}

// Disabled while it has the focus, a button hands the focus to the next control in the
// tab order without selecting its text, so a key typed next does not overwrite it.
TEST(CommandButton, DisabledWithTheFocusPassesItOnWithoutSelectingText)
{
    QWidget window;
    // Qt takes the tab order from the order of creation, so the disabled box stands between the
    // button and the box that should get the focus and has to be skipped.
    auto* button = new CommandButton(&window, "cmdÜbergeben", "Übergeben");
    auto* disabledBox = new TextBox(&window, "skipped");
    auto* box = new TextBox(&window, "Text1(4)");
    disabledBox->setEnabled(false);
    box->setText("3E");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());

    button->setEnabled(false);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->hasSelectedText());
    // The key is appended because nothing is selected; a selected "3E" would be replaced and leave
    // only "a".
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(box->text(), QString("3Ea"));
}

} // namespace
} // namespace lum
