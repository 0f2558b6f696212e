#include "platform/paint_pacer.hpp"

#include "platform/event_wait.hpp"

#include <QCoreApplication>
#include <QEvent>

namespace lum {

PaintPacer::PaintPacer(QWidget& window, std::chrono::milliseconds interval, Clock& clock)
    : window_(&window), clock_(clock), interval_(interval)
{
    window.installEventFilter(this);
}

PaintPacer::~PaintPacer()
{
    if (window_.isNull())
        return;
    window_->removeEventFilter(this);
    if (held_)
        repaintHeld();
}

void PaintPacer::yield()
{
    LetPendingEventsRun();
    repaintIfDue();
}

void PaintPacer::repaintIfDue()
{
    if (held_ && !withinInterval() && !window_.isNull())
        repaintHeld();
}

bool PaintPacer::withinInterval() const { return lastPaint_ && clock_.now() - *lastPaint_ < interval_; }

void PaintPacer::standAside()
{
    ++standingAside_;
    if (held_ && !window_.isNull())
        repaintHeld();
}

void PaintPacer::resume()
{
    if (standingAside_ > 0)
        --standingAside_;
}

bool PaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest || releasing_ || standingAside_ > 0)
        return false;
    if (withinInterval()) {
        held_ = true;
        return true;
    }
    lastPaint_ = clock_.now();
    return false;
}

// The window's repaint manager posts one update request and waits for it to be handled;
// a held request is therefore handed to the window again rather than asked for anew.
void PaintPacer::repaintHeld()
{
    held_ = false;
    releasing_ = true;
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &update);
    releasing_ = false;
    lastPaint_ = clock_.now();
}

} // namespace lum
