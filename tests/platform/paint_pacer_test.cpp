#include "platform/paint_pacer.hpp"

#include "platform/fake_clock.hpp"
#include "support/paint_counter.hpp"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace lum {
namespace {

struct PacedWindow {
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("0"), &window);
    test::PaintCounter count{*label};

    PacedWindow()
    {
        window.resize(120, 40);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        count.reset();
    }
};

// The fake clock starts at the clock's epoch, as the real one does right after boot: the
// first repaint must go through all the same.
TEST(PaintPacer, HoldsRepaintsWithinTheIntervalAndMakesThemWhenItEnds)
{
    PacedWindow paced;
    FakeClock clock;
    {
        PaintPacer pacer(paced.window, std::chrono::milliseconds(16), clock);
        paced.label->setText(QStringLiteral("1"));
        pacer.yield(); // the first repaint goes through
        const int afterFirst = paced.count.paints();
        EXPECT_GE(afterFirst, 1);
        for (int i = 2; i < 50; ++i) {
            clock.advance(std::chrono::microseconds(300));
            paced.label->setText(QString::number(i));
            pacer.yield();
        }
        EXPECT_EQ(paced.count.paints(), afterFirst) << "held within the interval";
    }
    EXPECT_GT(paced.count.paints(), 1) << "the held repaint is made when the pacer ends";
    EXPECT_EQ(paced.label->text(), QStringLiteral("49"));

    // Afterwards the window repaints as ever.
    const int before = paced.count.paints();
    paced.label->setText(QStringLiteral("fertig"));
    QCoreApplication::processEvents();
    EXPECT_GT(paced.count.paints(), before);
}

TEST(PaintPacer, MakesAHeldRepaintAtTheFirstYieldOnceDue)
{
    PacedWindow paced;
    FakeClock clock;
    clock.advance(std::chrono::hours(100)); // any uptime: only the intervals count
    PaintPacer pacer(paced.window, std::chrono::milliseconds(16), clock);
    paced.label->setText(QStringLiteral("1"));
    pacer.yield();
    const int afterFirst = paced.count.paints();
    EXPECT_GE(afterFirst, 1);

    paced.label->setText(QStringLiteral("2"));
    clock.advance(std::chrono::milliseconds(15));
    pacer.yield();
    EXPECT_EQ(paced.count.paints(), afterFirst) << "within the interval";

    clock.advance(std::chrono::milliseconds(1));
    pacer.yield();
    EXPECT_GT(paced.count.paints(), afterFirst) << "due once the interval has passed";
}

TEST(PaintPacer, StandsAsideForAModalBoxAndHoldsAgainAfterIt)
{
    PacedWindow paced;
    FakeClock clock;
    PaintPacer pacer(paced.window, std::chrono::milliseconds(16), clock);
    paced.label->setText(QStringLiteral("1"));
    pacer.yield();

    // A box opens: a held repaint is made now, and every one asked for goes through.
    pacer.standAside();
    pacer.standAside(); // a box opened from inside a box
    const int opened = paced.count.paints();
    EXPECT_GE(opened, 1);
    pacer.resume();
    EXPECT_FALSE(pacer.isHolding()) << "the outer box is still open";
    paced.label->setText(QStringLiteral("2"));
    QCoreApplication::processEvents(); // the box's own loop, which never yields
    EXPECT_GT(paced.count.paints(), opened);

    // Both boxes closed: within the interval the repaint is held again.
    pacer.resume();
    EXPECT_TRUE(pacer.isHolding());
    const int closed = paced.count.paints();
    paced.label->setText(QStringLiteral("3"));
    pacer.yield();
    EXPECT_EQ(paced.count.paints(), closed);
}

} // namespace
} // namespace lum
