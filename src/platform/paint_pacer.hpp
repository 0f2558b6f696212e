#pragma once

#include "platform/clock.hpp"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

namespace lum {

// Paces a window's repaints to the screen while a long loop lets events run thousands of
// times a second: a repaint asked for within 1/60 s of the previous one is held, and made
// at the first yield after that, or when the pacer ends. Nothing asked for is lost, and
// forced repaints (refresh) are not touched; the screen could not show more anyway.
// Time comes from the program's clock; the first repaint always goes through.
class PaintPacer : public QObject {
public:
    explicit PaintPacer(QWidget& window, std::chrono::milliseconds interval = std::chrono::milliseconds(16),
                        Clock& clock = AppClock());
    ~PaintPacer() override;
    PaintPacer(const PaintPacer&) = delete;
    PaintPacer& operator=(const PaintPacer&) = delete;

    // Lets the pending window events run once, then makes a held repaint when it is due.
    void yield();
    // Only the second half of yield(), for a window that a timer wakes instead of a loop
    // that yields: the events run in the event loop anyway.
    void repaintIfDue();

    // A modal box runs the events in a loop of its own and never yields: from
    // standAside() until the matching resume() every repaint goes through, a held one
    // first, so the window behind the box keeps painting. Pairs may nest.
    void standAside();
    void resume();
    bool isHolding() const { return standingAside_ == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaintHeld();
    bool withinInterval() const;

    QPointer<QWidget> window_;
    Clock& clock_;
    Clock::Duration interval_;
    std::optional<Clock::TimePoint> lastPaint_; // nothing until the first paint
    bool held_ = false;
    bool releasing_ = false;
    int standingAside_ = 0;
};

} // namespace lum
