/*
 * Fills a widget with one flat colour and an optional black edge, repainted after either setter.
 */
#include "platform/picture_box.hpp"

#include <QPainter>

namespace lum {

PictureBox::PictureBox(QWidget* parent, const QString& objectName, const QColor& backColor)
    : QWidget(parent), backColor_(backColor)
{
    setObjectName(objectName);
    // paintEvent must cover every pixel, because Qt no longer clears the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(const QColor& color)
{
    backColor_ = color;
    update();
}

void PictureBox::setSingleBorder(bool on)
{
    singleBorder_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    if (singleBorder_) {
        painter.setPen(Qt::black);
        // A one-pixel pen reaches one pixel past the given width and height, hence the -1.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace lum
