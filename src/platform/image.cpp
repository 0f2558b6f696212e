/*
 * Draws a pixmap on a widget without a background; the setters only store their value and ask for
 * a repaint, which reads both.
 */
#include "platform/image.hpp"

#include <QPainter>

namespace lum {

Image::Image(QWidget* parent, const QString& objectName) : QWidget(parent)
{
    setObjectName(objectName);
    // What the picture leaves uncovered, or everything while it is null, shows the parent.
    setAttribute(Qt::WA_NoSystemBackground);
}

void Image::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void Image::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

} // namespace lum
