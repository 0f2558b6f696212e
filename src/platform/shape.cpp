/*
 * Holds the look of a rectangle or circle and paints it on demand: the setters store a value and
 * schedule a repaint, and paintEvent draws from the stored values, leaving circles to PaintLed.
 */
#include "platform/shape.hpp"

#include "platform/led_painting.hpp"

#include <QPainter>
#include <QPen>

namespace lum {

Shape::Shape(QWidget* parent, const QString& objectName, ShapeKind kind) : QWidget(parent), kind_(kind)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::setFillColor(const QColor& color)
{
    // An unchanged value returns early and costs no repaint; the other setters do the same.
    if (color == fillColor_)
        return;
    fillColor_ = color;
    update();
}

void Shape::setFillStyle(FillStyle style)
{
    if (style == fillStyle_)
        return;
    fillStyle_ = style;
    update();
}

void Shape::setBorderColor(const QColor& color)
{
    if (color == borderColor_)
        return;
    borderColor_ = color;
    update();
}

void Shape::setBorderWidth(int pixels)
{
    if (pixels == borderWidth_)
        return;
    borderWidth_ = pixels;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind_ == ShapeKind::Circle) {
        PaintLed(painter, QRectF(rect()), fillStyle_ == FillStyle::Solid, fillColor_, borderColor_, borderWidth_);
        return;
    }
    // The border lies inside the control's box, as the layouts expect.
    const double inset = borderWidth_ / 2.0;
    // The pen is centred on the outline, so half its width is taken off each side: a 100 by 40 box
    // with a border of 4 gives an outline of 96 by 36, and the stroke ends at the box's edge.
    const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Width 0 needs NoPen, since a QPen of width 0 still draws a one-pixel line.
    if (borderWidth_ > 0)
        // Mitred, so a rectangle keeps square corners.
        painter.setPen(QPen(borderColor_, borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
    painter.drawRect(outline);
}

} // namespace lum
