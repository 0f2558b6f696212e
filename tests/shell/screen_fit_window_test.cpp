// Every window opens wholly on the screen: run on a 1280 x 1024 screen at 100 % and at
// 200 %, where the screen is 640 x 512 pixels of the windows' own.
#include "platform/scroll_bar.hpp"
#include "shell/splash_window.hpp"
#include "support/main_window_fixture.hpp"

#include <QAction>
#include <QApplication>
#include <QScreen>

namespace lum::test {
namespace {

using ScreenFit = MainWindowTest;

// Gives position and size for failure messages, for example "0,0 640 x 512".
std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + " x "
           + std::to_string(r.height());
}

// Compares the frame, title bar and borders included, with the part of the screen that panels
// leave free. The window must already be shown, since its frame is not known before.
void ExpectOnTheScreen(const QWidget& window)
{
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << window.objectName().toStdString() << " at " << Describe(window.frameGeometry()) << " on "
        << Describe(screen);
}

TEST_F(ScreenFit, TheSplashWindowLiesWhollyOnTheScreen)
{
    frmStartBild& splash = Forms::get<frmStartBild>();
    splash.show();
    ExpectOnTheScreen(splash);
}

TEST_F(ScreenFit, EveryWindowOpensWhollyOnTheScreen)
{
    LUM& main = start();
    find<ScrollBar>("hscBereich").setValue(11);
    SettleEvents();
    ExpectOnTheScreen(main);
    QAction* firmware = main.findChild<QAction*>(QStringLiteral("Firmware"));
    // Checked here because the loop below triggers each entry without looking for null.
    ASSERT_NE(firmware, nullptr);
    for (QAction* entry : {main.Eprom, main.Import, main.Export, main.BKOP, main.Laufschrift, firmware, main.HILF,
                           main.HARD, main.AUTO}) {
        SCOPED_TRACE(entry->text().toStdString());
        entry->trigger();
        SettleEvents();
        // The windows are found by searching the top-level widgets, so the loop needs no list of
        // which entry opens which class.
        for (QWidget* opened : QApplication::topLevelWidgets())
            if (opened != &main && opened->isVisible() && opened->inherits("lum::Form")) {
                ExpectOnTheScreen(*opened);
                // Closed before the next entry runs, so that each pass measures only what its own
                // entry opened.
                opened->close();
            }
        SettleEvents();
    }
}

} // namespace
} // namespace lum::test
