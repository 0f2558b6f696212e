/*
 * Drives the main window through its controls, menu actions and ways of closing, and checks what
 * it shows, which windows it opens and what reaches the workbook on disk. The tests call start()
 * first, find controls by object name and read messages from the scripted boxes_. Typed codes are
 * checked in the file after the window has closed and SettleEvents() has run. The failure tests
 * compare the whole file with a copy of its bytes taken beforehand.
 */
#include "common/twips.hpp"
#include "convert/running_text_window.hpp"
#include "eprom/eprom_window.hpp"
#include "platform/command_button.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "shell/info_windows.hpp"
#include "support/full_disk_calls.hpp"
#include "support/main_window_fixture.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <QAction>
#include <QMenuBar>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace lum::test {
namespace {

using MainWindow = MainWindowTest;

using FullDisk = lum::test::FullDiskCalls;

// A missing file reads as an empty string, just like an empty file, so a test that must tell them
// apart also asks whether the file exists.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(MainWindow, OpensInTheCornerOnTheFirstRecordOfTableA)
{
    LUM& lum = start();

    EXPECT_EQ(lum.pos(), QPoint(0, 0));
    EXPECT_EQ(lum.client().size(), QSize(TwipsToPixels(6045), TwipsToPixels(6615)));
    EXPECT_EQ(find<Label>("lblZC").caption(), "0");
    EXPECT_EQ(find<Label>("lblZCHEX").caption(), "00");
    // The arguments are the table, counted from 1 for A, and the record, counted from 0.
    const auto codes = FixtureCodes(1, 0);
    EXPECT_EQ(entryTexts(), codes);
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(find<Label>(IndexedName("lblSP", column)).caption().toStdString(),
                  codes[static_cast<std::size_t>(column)]);
    EXPECT_EQ(litLeds(), LedsOf(codes));
    EXPECT_TRUE(boxes_.shown().empty());

    // Nothing is selected yet: the design captions, the bar at its defaults, built-in locks.
    EXPECT_EQ(find<Label>("lblCode").caption(), "Inhalt");
    EXPECT_EQ(find<Label>("lblBereich").caption(), "Bereich");
    EXPECT_EQ(find<Label>(IndexedName("lblOption", 5)).caption(), "Option");
    // Tables count from 1 on this bar, so 0 is the state before any table has been chosen.
    const auto& bar = find<ScrollBar>("hscBereich");
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(bar.max(), 32767);
    EXPECT_TRUE(entry(0).isLocked());
    EXPECT_FALSE(find<CommandButton>("cmdÜbergeben").isEnabled());
    EXPECT_EQ(find<Label>(IndexedName("lblANW", 7)).caption(), "S7");
    EXPECT_TRUE(find<OptionButton>("Option1").value());
    EXPECT_TRUE(find<OptionButton>("Option7").value());
}

// A sizable border without a maximise button; the controls keep their places at any size.
TEST_F(MainWindow, CanBeSizedWhileTheLayoutStaysAsItIs)
{
    LUM& lum = start();
    const Qt::WindowFlags flags = lum.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes would fix the window's size even with a sizable border.
    EXPECT_NE(lum.minimumSize(), lum.maximumSize());

    // From here on this local name hides the fixture's start().
    auto& start = find<CommandButton>("cmdAblauf");
    const QRect place = start.geometry();
    // Both sizes are worked out before the first resize: one is larger than the opening size by
    // 200 x 150, the other is 200 x 150 itself, smaller than the layout.
    for (const QSize size : {lum.size() + QSize(200, 150), QSize(200, 150)}) {
        lum.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(lum.size(), size);
        EXPECT_EQ(start.geometry(), place);
    }
}

TEST_F(MainWindow, MaskDotsSitByDotIndexWithTheirCirclesAboveTheSquares)
{
    LUM& lum = start();
    // Dot 8c + r: column c from the left, row r from the bottom.
    for (const auto& [dot, left, top] :
         std::vector<std::tuple<int, int, int>>{{0, 3255, 2625}, {7, 3255, 420}, {56, 5460, 2625}, {63, 5460, 420}}) {
        // The number is padded to two digits, so dot 7 is looked up as "lbl07".
        const QString square = QStringLiteral("lbl%1").arg(dot, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(find<Label>(square).geometry(), QRect(TwipsToPixels(left), TwipsToPixels(top), 22, 22));
        EXPECT_EQ(find<Shape>(IndexedName("shaANW", dot)).pos(), find<Label>(square).pos());
        // The second grid of circles repeats the mask 3045 twips further left: dot 0 lies at 3255
        // - 3045 = 210 twips.
        EXPECT_EQ(find<Shape>(IndexedName("Shape1", dot)).pos(),
                  QPoint(TwipsToPixels(left - 3045), TwipsToPixels(top)));
    }

    // Neighbouring squares overlap by one pixel; a click there goes to the one on top.
    // From the top: lbl16 ... lbl63, lbl07 ... lbl00, lbl08 ... lbl15.
    const auto squareAt = [&](QPoint point) {
        // childAt() gives the topmost child at the point, which is the one a click would reach.
        // Where there is none, the empty name fails the comparison instead of crashing the test.
        QWidget* hit = lum.client().childAt(point);
        return hit != nullptr ? hit->objectName().toStdString() : std::string();
    };
    const QRect lbl00 = find<Label>("lbl00").geometry();
    const QRect lbl08 = find<Label>("lbl08").geometry();
    const QRect lbl16 = find<Label>("lbl16").geometry();
    const QRect lbl01 = find<Label>("lbl01").geometry();
    // Columns are (5460 - 3255) / 7 = 315 twips apart, 21 pixels at 15 twips a pixel, while
    // squares are 22 wide. The left edge of lbl08 is therefore also the right edge of lbl00, and
    // the stacking order decides.
    EXPECT_EQ(squareAt({lbl08.left(), lbl00.center().y()}), "lbl00");
    EXPECT_EQ(squareAt({lbl16.left(), lbl08.center().y()}), "lbl16");
    EXPECT_EQ(squareAt({lbl00.center().x(), lbl00.top()}), "lbl01");
    // The centre of lbl01 lies outside the overlap, so this holds whatever the stacking order.
    EXPECT_EQ(squareAt({lbl00.center().x(), lbl01.center().y()}), "lbl01");
}

TEST_F(MainWindow, MenuWindowsOpenAtTheMainWindowsLeftEdgeBelowItsTopAndComeBackThere)
{
    LUM& lum = start();
    lum.move(120, 75);
    // At 15 twips a pixel, 330 twips are 22 pixels, which puts the windows at 120, 97.
    const QPoint expected(120, 75 + TwipsToPixels(330));

    struct Entry {
        QAction* action;
        // A function rather than a pointer, because Forms::get() creates a window that is not
        // loaded yet. Calling it after the action leaves the loading to the menu.
        std::function<Form*()> window;
    };
    for (const Entry& menu : std::vector<Entry>{{lum.Eprom, [] { return &Forms::get<LUMF5>(); }},
                                                {lum.Laufschrift, [] { return &Forms::get<LUMF6>(); }},
                                                {lum.HILF, [] { return &Forms::get<LUMF3>(); }},
                                                {lum.HARD, [] { return &Forms::get<LUMF4>(); }},
                                                {lum.AUTO, [] { return &Forms::get<LUMF2>(); }}}) {
        SCOPED_TRACE(menu.action->objectName().toStdString());
        menu.action->trigger();
        Form* opened = menu.window();
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->pos(), expected);
        EXPECT_TRUE(lum.isEnabled());
        // Counts as a window of its own: the program does not end while it is open.
        EXPECT_TRUE(opened->testAttribute(Qt::WA_QuitOnClose));

        // Moved away first, so that the second trigger has a position to restore.
        opened->move(400, 300);
        menu.action->trigger();
        EXPECT_EQ(menu.window(), opened); // moved back, not loaded again
        EXPECT_EQ(opened->pos(), expected);
    }
}

TEST_F(MainWindow, QuittingAsksAndOnlyNoKeepsTheWindow)
{
    LUM& lum = start();
    // The answer has to be set before the action, because the question is asked and answered
    // inside trigger().
    boxes_.answerNo();
    lum.SCHL->trigger();
    ASSERT_EQ(boxes_.shown().size(), 1U);
    EXPECT_EQ(boxes_.shown()[0].title, "Programmende");
    EXPECT_EQ(boxes_.shown()[0].text, "Programm wirklich beenden ?");
    EXPECT_EQ(boxes_.shown()[0].buttons, ScriptedMessageBoxes::Buttons::YesNo);
    EXPECT_TRUE(Forms::isLoaded<LUM>());
    EXPECT_TRUE(lum.isVisible());

    // Another window stays open when the main window goes.
    lum.HILF->trigger();
    boxes_.answerYes();
    lum.SCHL->trigger();
    // After Yes the main window is unloaded, so the checks ask Forms and no longer touch lum.
    EXPECT_FALSE(Forms::isLoaded<LUM>());
    EXPECT_TRUE(Forms::isLoaded<LUMF3>());
    EXPECT_TRUE(Forms::get<LUMF3>().isVisible());
}

TEST_F(MainWindow, TheCloseButtonClosesWithoutAskingAndWritesTheTypedCodes)
{
    LUM& lum = start();
    find<ScrollBar>("hscBereich").setValue(11); // "K"
    typeInto(3, "5A");
    lum.close();

    // Unlike the menu entry above, closing the window directly must not ask the question about
    // ending the program.
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_FALSE(Forms::isLoaded<LUM>());
    SettleEvents();
    EXPECT_EQ(storedCode("K", 0, 3), "5A");
    // The neighbouring entry keeps its fixture code, so only the typed one has changed.
    EXPECT_EQ(storedCode("K", 0, 4), FixtureCode(11, 0, 4));
}

TEST_F(MainWindow, AWriteThatFailsWhileClosingIsReportedAndLeavesTheFile)
{
    LUM& lum = start();
    find<ScrollBar>("hscBereich").setValue(11);
    typeInto(0, "5A");
    const std::string before = FileBytes(workbookPath());
    const FullDisk fullDisk;
    // This relies on open() giving the store that the window already uses for this path. Only then
    // does the window's own write on closing meet the full disk.
    const auto store = WorkbookStore::open(workbookPath().string());
    store->setFileCalls(fullDisk);

    lum.close();
    ASSERT_EQ(boxes_.shown().size(), 1U);
    EXPECT_NE(boxes_.shown()[0].text.find(workbookPath().string()), std::string::npos);
    // The failed write does not keep the window open: it is unloaded although the typed code was
    // not stored.
    EXPECT_FALSE(Forms::isLoaded<LUM>());
    SettleEvents();
    EXPECT_EQ(FileBytes(workbookPath()), before);
    // Put back so that no later use of this store meets the simulated full disk.
    store->setFileCalls(SystemFileCalls());
}

TEST_F(MainWindow, AWorkbookThatCannotBeOpenedIsReportedAndLeavesTheWindowInert)
{
    // The empty name stands for a workbook that is not there at all; the others are files that
    // exist but cannot be read as workbooks.
    for (const std::string& fixture :
         {std::string(), std::string("workbooks/broken/not-ole.xls"), std::string("workbooks/broken/zero-length.xls"),
          std::string("workbooks/broken/truncated-half.xls")}) {
        SCOPED_TRACE(fixture);
        std::filesystem::remove(workbookPath());
        // Without this the message of the previous round would be counted again.
        boxes_.clear();
        if (!fixture.empty())
            putWorkbook(fixture);
        const std::string before = fixture.empty() ? std::string() : FileBytes(workbookPath());

        LUM& lum = start(std::string());
        ASSERT_EQ(boxes_.shown().size(), 1U);
        EXPECT_EQ(boxes_.shown()[0].buttons, ScriptedMessageBoxes::Buttons::Ok);
        EXPECT_NE(boxes_.shown()[0].text.find(workbookPath().string()), std::string::npos) << boxes_.shown()[0].text;
        EXPECT_TRUE(lum.isVisible());
        EXPECT_FALSE(lum.tableSelection().Data1Cursor.isOpen());
        // The design caption is still there; a successful start would have replaced it with the
        // record number "0".
        EXPECT_EQ(find<Label>("lblZC").caption(), "ZC");

        click(DataArrow::Next);
        auto& bar = find<ScrollBar>("hscBereich");
        EXPECT_FALSE(bar.isEnabled());
        // Disabling a bar stops the user, not code, so the value is set directly to show that even
        // then no table is looked up and no further message appears.
        bar.setValue(12);
        EXPECT_EQ(find<Label>("lblCode").caption(), "Inhalt");
        EXPECT_EQ(boxes_.shown().size(), 1U);

        lum.close();
        SettleEvents();
        // Closing must neither create the missing workbook nor rewrite the broken one.
        EXPECT_EQ(std::filesystem::exists(workbookPath()), !fixture.empty());
        if (!fixture.empty()) {
            EXPECT_EQ(FileBytes(workbookPath()), before);
        }
    }
}

} // namespace
} // namespace lum::test
