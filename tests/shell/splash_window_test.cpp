/*
 * Checks the splash window twice: first as it stands right after show(), with its timer armed,
 * then through its whole start-up sequence on a fake clock. The sequence test calls the timer
 * handler itself and lets a wait hook move the time, so no real seconds pass. OpaqueBlocks is the
 * shared measure of progress, read inside the hook at each wait and again at the end.
 */
#include "platform/clock.hpp"
#include "platform/fake_clock.hpp"
#include "shell/splash_sequence.hpp"
#include "shell/splash_window.hpp"
#include "support/main_window_fixture.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <map>

namespace lum::test {
namespace {

using namespace std::chrono_literals;
using SplashWindow = MainWindowTest;

// A progress block counts as shown once its back style is opaque, so the result runs from 0 before
// the first tick to 10 at the end.
int OpaqueBlocks(const frmStartBild& splash)
{
    int opaque = 0;
    for (const Label& block : splash.lblDatFor)
        opaque += block.backStyle() == BackStyle::Opaque ? 1 : 0;
    return opaque;
}

TEST_F(SplashWindow, LoadsCentredWithoutFrameAndTicksThreeSecondsLater)
{
    putWorkbook(kRegularWorkbook);
    frmStartBild& splash = Forms::get<frmStartBild>();
    splash.show();

    EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The pixel sizes below hold only at 96 dpi: 1440 twips an inch / 96 = 15, so 518 x 320 px
    // stands for 7770 x 4800 twips.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96); // 15 twips a pixel
    EXPECT_EQ(splash.pos(), QPoint((screen.width() - 518) / 2, (screen.height() - 320) / 2));
    EXPECT_EQ(splash.client().size(), QSize(518, 320));

    EXPECT_TRUE(splash.tmrStaTim1->isActive());
    EXPECT_EQ(splash.tmrStaTim1->interval(), 3000);
    EXPECT_TRUE(splash.lblBauGru->caption().isEmpty());
    EXPECT_EQ(OpaqueBlocks(splash), 0);
    EXPECT_FALSE(Forms::isLoaded<LUM>());
}

// Each wait of the sequence sees exactly the blocks due at that moment, also when the
// clock wakes it late; a tick that falls due meanwhile starts nothing; the main window
// opens once, 3 s after the first tick.
TEST_F(SplashWindow, TheSequenceShowsTheBlocksOnTimeThenOpensTheMainWindow)
{
    putWorkbook(kRegularWorkbook);
    for (const auto lateness : {0ms, 130ms}) {
        SCOPED_TRACE(lateness.count());
        FakeClock clock;
        // Declared after clock and so destroyed before it at the end of each pass.
        const ScopedClock useClock(clock);
        const Clock::TimePoint start = clock.now();
        frmStartBild& splash = Forms::get<frmStartBild>();
        splash.show();

        std::map<int, Clock::Duration> firstShown; // blocks shown -> when first seen
        bool mainWindowEarly = false;
        clock.setWaitHook([&](FakeClock& waiting, Clock::Duration limit) {
            const auto elapsed = waiting.now() - start;
            const int blocks = OpaqueBlocks(splash);
            EXPECT_EQ(blocks, SplashSequence::blocksShown(elapsed));
            // try_emplace keeps the first time a count was seen; later waits with the same count
            // leave it alone.
            firstShown.try_emplace(blocks, elapsed);
            mainWindowEarly = mainWindowEarly || Forms::isLoaded<LUM>();
            splash.tmrStaTim1_Timer(); // a tick while the sequence runs
            waiting.advance(limit + lateness);
        });
        splash.tmrStaTim1_Timer();

        EXPECT_FALSE(mainWindowEarly);
        EXPECT_GE(clock.now() - start, 3000ms);
        // Lateness must not add up: fifteen waits each 130 ms late would end near 4950 ms, but the
        // bound is 3131 ms.
        EXPECT_LT(clock.now() - start, 3000ms + lateness + 1ms);
        EXPECT_EQ(OpaqueBlocks(splash), 10);
        EXPECT_EQ(splash.lblBauGru->caption(), "Punktmatrixanzeige");
        EXPECT_EQ(splash.lblKurFor->caption(), "LUM");
        EXPECT_EQ(splash.lblVerNum->caption(), "V 2.0");
        EXPECT_EQ(splash.lblDatIni->caption(), "Ladevorgang");
        EXPECT_TRUE(splash.lblDatRan->hasSingleBorder());
        // Exact times hold only without lateness: block 1 at 0 ms, block 10 at 1800 ms, and 15
        // waits of 200 ms fill the 3 s.
        if (lateness == 0ms) {
            for (int block = 1; block <= 10; ++block)
                EXPECT_EQ(firstShown.at(block), 200ms * (block - 1)) << block;
            EXPECT_EQ(clock.waits(), 15);
        }

        ASSERT_TRUE(Forms::isLoaded<LUM>());
        EXPECT_TRUE(Forms::get<LUM>().isVisible());
        EXPECT_EQ(Forms::get<LUM>().findChild<Label*>(QStringLiteral("lblZC"))->caption(), "0");
        EXPECT_FALSE(Forms::isLoaded<frmStartBild>());
        SettleEvents();
        // The next pass needs the main window gone, or its first wait would already set
        // mainWindowEarly.
        Forms::unloadAll();
        SettleEvents();
    }
}

} // namespace
} // namespace lum::test
