#include "platform/led_painting.hpp"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace lum {

void PaintLed(QPainter& painter, const QRectF& box, bool lit, const QColor& fill, const QColor& border, int borderWidth)
{
    const double inset = borderWidth / 2.0;
    const QRectF outline = box.adjusted(inset, inset, -inset, -inset);
    painter.setPen(borderWidth > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(lit ? QBrush(fill) : QBrush(Qt::NoBrush));
    // A circle keeps its round shape in a box that is not square.
    const double diameter = std::min(outline.width(), outline.height());
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(outline.center());
    painter.drawEllipse(circle);
}

} // namespace lum
