/*
 * Counts paint events by sitting as an event filter on one widget; events are passed on, so the
 * widget still paints as it would without the counter.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace lum::test {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints() const { return paints_; }
    void reset() { paints_ = 0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int paints_ = 0;
};

} // namespace lum::test
