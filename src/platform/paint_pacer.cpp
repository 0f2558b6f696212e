#include "platform/paint_pacer.hpp"

#include "platform/event_wait.hpp"

#include <QCoreApplication>
#include <QEvent>

namespace lum {

PaintPacer::PaintPacer(QWidget& window, std::chrono::milliseconds interval)
    : window_(&window), interval_(interval)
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
    if (held_ && std::chrono::steady_clock::now() - lastPaint_ >= interval_)
        repaintHeld();
}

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
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPaint_ < interval_) {
        held_ = true;
        return true;
    }
    lastPaint_ = now;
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
    lastPaint_ = std::chrono::steady_clock::now();
}

} // namespace lum
