#include "platform/line.hpp"

#include "platform/twips_geometry.hpp"

#include <QPainter>
#include <QPen>

namespace lum {

Line::Line(QWidget* parent, const QString& objectName, QPoint fromTwips, QPoint toTwips, int widthPixels,
           const QColor& color)
    : QWidget(parent), width_(widthPixels), color_(color)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setPoints(fromTwips, toTwips);
}

void Line::setPoints(QPoint fromTwips, QPoint toTwips)
{
    from_ = ToPixelPoint(fromTwips.x(), fromTwips.y());
    to_ = ToPixelPoint(toTwips.x(), toTwips.y());
    placeOverLine();
}

void Line::setBorderWidth(int pixels)
{
    width_ = pixels;
    placeOverLine();
}

void Line::setBorderColor(const QColor& color)
{
    color_ = color;
    update();
}

void Line::placeOverLine()
{
    // Room for half the pen on every side, so a horizontal line still has a height.
    const int margin = width_ / 2 + 1;
    setGeometry(QRect(from_, to_).normalized().adjusted(-margin, -margin, margin, margin));
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(color_, width_, Qt::SolidLine, Qt::SquareCap));
    const QPoint origin = pos();
    // Pixel centres, so a 1-pixel line covers whole pixels.
    const QPointF half(0.5, 0.5);
    painter.drawLine(QPointF(from_ - origin) + half, QPointF(to_ - origin) + half);
}

} // namespace lum
