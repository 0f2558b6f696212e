// The keyboard on the mask: its place in the Tab order, the cursor, and its keys.
#include "edit_window_support.hpp"

#include "common/hex_text.hpp"
#include "platform/command_button.hpp"
#include "platform/label.hpp"

#include <QImage>

#include <vector>

namespace lum::test {
namespace {

using MaskKeys = EditWindowTest;

// The window opens with the focus where it had it before; after the last control come
// the mask, then the table bar and the speed bar, then the first control again.
TEST_F(MaskKeys, TheMaskAndTheScrollBarsComeLastInTheTabOrder)
{
    start();
    activate();
    QWidget& first = find<QWidget>("Option1");
    EXPECT_EQ(QApplication::focusWidget(), &first);

    find<CommandButton>("cmdAblauf").setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> after{&maskKeys(), &find<QWidget>("hscBereich"), &find<QWidget>("HScroll1"), &first};
    for (QWidget* next : after) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &find<QWidget>("HScroll1"));

    // The table bar takes its arrow keys as its arrows do.
    chooseTable(1);
    find<QWidget>("hscBereich").setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    EXPECT_EQ(find<ScrollBar>("hscBereich").value(), 2);
    EXPECT_EQ(find<Label>("lblCode").caption(), "B");
}

// A click on a dot gives the mask the focus with its frame on that dot, so that copying
// takes the mask just drawn, not the current character.
TEST_F(MaskKeys, AClickOnTheMaskGivesItTheFocus)
{
    start();
    focusElsewhere();
    clickSquare(15);
    EXPECT_EQ(QApplication::focusWidget(), &maskKeys());
    EXPECT_EQ(maskKeys().mark(), circle(15).geometry().translated(-maskKeys().pos()));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0), "# 00 80 00 00 00 00 00 00");
}

// A dark frame just outside the dot's circle, only while the mask has the focus. The
// dots looked at lie in the top row, where the white panel lies above them.
TEST_F(MaskKeys, TheCursorIsAFrameAroundItsDotWhileTheMaskHasTheFocus)
{
    start();
    const auto frameIsDrawnAt = [this](int dot) {
        const QRect place = circle(dot).geometry();
        const QImage shot = window().client().grab().toImage();
        return qGray(shot.pixel(place.center().x(), place.top() - 1)) < 64;
    };
    EXPECT_FALSE(frameIsDrawnAt(7));
    focusMask();
    EXPECT_TRUE(frameIsDrawnAt(7)) << "the cursor starts at the top left";
    EXPECT_FALSE(frameIsDrawnAt(15));
    press(Qt::Key_Right);
    EXPECT_TRUE(frameIsDrawnAt(15));
    EXPECT_FALSE(frameIsDrawnAt(7));
    focusElsewhere();
    EXPECT_FALSE(frameIsDrawnAt(15));
}

// Each case starts at the top left, where Left and Up stop; Space switches the dot under
// the cursor as a click does.
TEST_F(MaskKeys, ArrowsMoveTheCursorAndSpaceSwitchesItsDot)
{
    LUM& lum = start();
    const struct {
        std::vector<int> keys;
        int dot;
    } cases[] = {
        {{}, 7},
        {{Qt::Key_Right}, 15},
        {{Qt::Key_Down}, 6},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}, 29},
        {std::vector<int>(12, Qt::Key_Down), 0},
        {std::vector<int>(12, Qt::Key_Right), 63},
        {{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}, 15},
    };
    focusMask();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dot);
        for (int step = 0; step < 8; ++step) {
            press(Qt::Key_Left);
            press(Qt::Key_Up);
        }
        for (int key : c.keys)
            press(key);
        press(Qt::Key_Space);
        std::string expected(64, '0');
        expected[static_cast<std::size_t>(c.dot)] = '1';
        EXPECT_EQ(litMask(), expected);
        EXPECT_EQ(maskCodes()[static_cast<std::size_t>(c.dot / 8)],
                  HexByteText(static_cast<std::uint8_t>(1u << (c.dot % 8))));
        EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Punkt\tStrg+Z");
        press(Qt::Key_Space);
        EXPECT_EQ(litMask(), std::string(64, '0'));
    }
    // A click moves the cursor to its dot.
    clickSquare(36);
    press(Qt::Key_Space);
    EXPECT_EQ(litMask(), std::string(64, '0'));
}

// Page Up and Page Down go through the record control, so leaving a record checks and
// stores its entries as the arrows do.
TEST_F(MaskKeys, PageKeysStepTheRecordAsTheArrowsDo)
{
    start();
    focusMask();
    const struct {
        int key;
        const char* record;
    } steps[] = {{Qt::Key_PageUp, "0"}, {Qt::Key_PageDown, "1"}, {Qt::Key_PageDown, "2"}, {Qt::Key_PageUp, "1"}};
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(find<Label>("lblZC").caption(), step.record);
    }
    EXPECT_EQ(entryTexts(), FixtureCodes(1, 1));

    chooseTable(11);
    typeInto(0, "3e");
    focusMask();
    press(Qt::Key_PageDown);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
    EXPECT_EQ(find<Label>("lblZC").caption(), "1");
    EXPECT_EQ(storedCode("K", 0, 0), "3e");
}

// The menu's access keys and shortcuts still reach the menu while the mask has the focus.
TEST_F(MaskKeys, KeysWithAltOrCtrlGoOnToTheMenu)
{
    LUM& lum = start();
    focusMask();
    press(Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(lum.BEAR->isVisible());
    EXPECT_EQ(lum.KOPI->text().toStdString(), "&Kopieren: Maske\tStrg+C") << "the mask had the focus";
    lum.BEAR->close();
    focusMask();
    press(Qt::Key_Space);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(litMask(), std::string(64, '0'));
}

} // namespace
} // namespace lum::test
