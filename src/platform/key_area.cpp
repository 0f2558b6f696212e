#include "platform/key_area.hpp"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace lum {

namespace {

constexpr int kFrameWidth = 2; // pixels, drawn just outside the mark

// The frame drawn around a mark, the only part of the area that ever shows anything.
QRect FrameAround(const QRect& mark) { return mark.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth); }

} // namespace

KeyArea::KeyArea(QWidget* parent, const QString& objectName) : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
}

void KeyArea::setMark(const QRect& mark)
{
    if (mark == mark_)
        return;
    if (hasFocus())
        update(FrameAround(mark_));
    mark_ = mark;
    if (hasFocus())
        update(FrameAround(mark_));
}

void KeyArea::keyPressEvent(QKeyEvent* event)
{
    if (onKey_ && onKey_(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void KeyArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update(FrameAround(mark_));
}

void KeyArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update(FrameAround(mark_));
}

void KeyArea::paintEvent(QPaintEvent*)
{
    if (!hasFocus() || mark_.isEmpty())
        return;
    QPainter painter(this);
    QPen pen(Qt::black, kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path: half a width outside the mark keeps it clear of it.
    const double half = kFrameWidth / 2.0;
    // A mark from 10 to 30 gives a path from 9 to 31, whose 2-pixel pen covers 8 to 10 and 30 to
    // 32.
    painter.drawRect(QRectF(mark_).adjusted(-half, -half, half, half));
}

} // namespace lum
