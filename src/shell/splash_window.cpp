/*
 * Builds the splash form, places it on the primary screen and plays the loading sequence before
 * handing over to the main window. The constructor creates the controls with empty progress,
 * Form_Load() positions the window and starts the timer, and the timer's handler drives the rest.
 * Since the sequence waits inside that handler while events go on running, sequence_ guards
 * against a second entry and closeEvent() against an early close.
 */
#include "shell/splash_window.hpp"

#include "platform/clock.hpp"
#include "platform/event_wait.hpp"
#include "platform/forms.hpp"
#include "platform/image.hpp"
#include "platform/label.hpp"
#include "platform/layout_font.hpp"
#include "platform/twips_geometry.hpp"
#include "shell/main_window.hpp"
#include "shell/splash_picture.hpp"
#include "shell/splash_placement.hpp"
#include "shell/splash_sequence.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace lum {

namespace {

constexpr int kFirstTickMilliseconds = 3000;

Label* MakeCaption(QWidget& parent, const QString& name, TwipsRect place, double points, bool bold,
                   Qt::Alignment alignment)
{
    auto* label = new Label(&parent, name);
    PlaceInTwips(*label, place);
    label->setBackStyle(BackStyle::Transparent);
    label->setFont(LayoutFont(QStringLiteral("Arial"), points, bold));
    label->setForeColor(Qt::black);
    label->setHorizontalAlignment(alignment);
    return label;
}

// Red blocks, invisible while transparent.
ControlArray<Label> MakeProgressBlocks(QWidget& parent)
{
    return ControlArray<Label>(QStringLiteral("lblDatFor"), 0, SplashSequence::kBlockCount,
                               [&](const QString& name, int i) {
                                   auto* block = new Label(&parent, name);
                                   // The first block is 5 twips taller than the others. Block 9
                                   // starts at 2550 and ends at 2670, inside the frame of
                                   // lblDatRan, which ends at 2715.
                                   const int height = i == 0 ? 200 : 195;
                                   PlaceInTwips(*block, {1200 + 150 * i, 4320, 120, height});
                                   // The colour is set once here; runLoadingSequence() reveals a
                                   // block by switching its back style alone.
                                   block->setBackColor(QColor(255, 0, 0));
                                   block->setBackStyle(BackStyle::Transparent);
                                   return block;
                               });
}

} // namespace

frmStartBild::frmStartBild()
    : Image1(new Image(&client(), QStringLiteral("Image1"))),
      lblBauGru(
          MakeCaption(client(), QStringLiteral("lblBauGru"), {360, 2640, 6975, 495}, 20.25, true, Qt::AlignHCenter)),
      lblKurFor(
          MakeCaption(client(), QStringLiteral("lblKurFor"), {2760, 3240, 2175, 495}, 20.25, true, Qt::AlignHCenter)),
      lblVerNum(
          MakeCaption(client(), QStringLiteral("lblVerNum"), {5400, 4270, 2175, 320}, 14.25, true, Qt::AlignRight)),
      lblDatIni(MakeCaption(client(), QStringLiteral("lblDatIni"), {200, 4305, 945, 225}, 8.25, false, Qt::AlignLeft)),
      lblDatRan(
          MakeCaption(client(), QStringLiteral("lblDatRan"), {1160, 4305, 1555, 220}, 8.25, false, Qt::AlignLeft)),
      lblDatFor(MakeProgressBlocks(client())), tmrStaTim1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmStartBild"));
    setWindowTitle(QStringLiteral("Startbildschirm"));
    // No border, no title bar, not in the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setClientSizeTwips(kSplashWidth, kSplashHeight);
    // Image1 needs its final size first, because the picture is painted to exactly that size.
    PlaceInTwips(*Image1, {0, 0, kSplashWidth, kSplashHeight});
    Image1->setPicture(SplashPicture(Image1->size()));
    // Behind its siblings, so that the captions with their transparent backs show over the
    // picture.
    Image1->lower();

    tmrStaTim1->setObjectName(QStringLiteral("tmrStaTim1"));
    connect(tmrStaTim1, &QTimer::timeout, this, [this] { tmrStaTim1_Timer(); });
}

void frmStartBild::Form_Load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centring uses the whole screen; the limits below use the available geometry, which
        // leaves out task bars and the like.
        const ScreenMetrics metrics =
            MetricsOfScreen(screen->geometry().width(), screen->geometry().height(), screen->logicalDotsPerInchX(),
                            screen->logicalDotsPerInchY(), screen->devicePixelRatio());
        const QRect area = screen->availableGeometry();
        // Without a usable position the window is not moved, and the timer starts all the same.
        if (const auto place = SplashPosition(metrics)) {
            const TwipsPosition kept =
                KeptOnScreen(*place, {PixelsToTwips(area.left()), PixelsToTwips(area.top()),
                                      PixelsToTwips(area.width()), PixelsToTwips(area.height())});
            moveToTwips(kept.left, kept.top);
        }
    }
    tmrStaTim1->setInterval(kFirstTickMilliseconds);
    // A QTimer repeats by default, so more ticks can arrive while the sequence is still waiting.
    tmrStaTim1->start();
}

void frmStartBild::tmrStaTim1_Timer()
{
    // The waits let events run, this timer's ticks among them: those start nothing.
    if (sequence_ != Sequence::NotStarted)
        return;
    // Must be set before the first wait, or a tick arriving during it would start a second
    // sequence. Finished keeps later ticks out as well.
    sequence_ = Sequence::Running;
    runLoadingSequence();
    sequence_ = Sequence::Finished;

    // The main window appears before the splash goes, so there is no moment without a window.
    Forms::get<LUM>().show();
    unload();
}

void frmStartBild::runLoadingSequence()
{
    lblBauGru->setCaption(QStringLiteral("Punktmatrixanzeige"));
    lblKurFor->setCaption(QStringLiteral("LUM"));
    lblVerNum->setCaption(QStringLiteral("V 2.0"));
    lblDatIni->setCaption(QStringLiteral("Ladevorgang"));
    lblDatRan->setSingleBorder(true);

    Clock& clock = AppClock();
    const Clock::TimePoint start = clock.now();
    int shown = 0;
    for (;;) {
        const auto elapsed = std::chrono::duration_cast<SplashSequence::Elapsed>(clock.now() - start);
        // Blocks follow the time passed, not the number of turns: if a wait ends only at 650 ms
        // with one block shown, blocks 1, 2 and 3 appear together.
        for (const int due = SplashSequence::blocksShown(elapsed); shown < due; ++shown)
            lblDatFor(shown).setBackStyle(BackStyle::Opaque);
        // Checked before waiting, because nextStepDue() stays at 3000 ms from then on. The last
        // block appears at 1800 ms; the remaining time only passes.
        if (SplashSequence::isFinished(elapsed))
            break;
        // The target counts from start, not from now, so delays do not add up, and a wait that
        // ends early just leads to another turn.
        WaitUntil(clock, start + std::chrono::duration_cast<Clock::Duration>(SplashSequence::nextStepDue(elapsed)));
    }
}

void frmStartBild::closeEvent(QCloseEvent* event)
{
    // A close request from outside, such as a keyboard shortcut, is refused; otherwise the splash
    // could vanish while runLoadingSequence() is still waiting.
    if (!isUnloading()) {
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

} // namespace lum
