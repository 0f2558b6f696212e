/*
 * Paints a group box itself instead of leaving it to the widget style, and keeps an exclusive
 * button group for the options inside.
 */
#include "platform/frame.hpp"

#include <QPainter>

namespace lum {

Frame::Frame(QWidget* parent, const QString& objectName, const QString& caption)
    : QGroupBox(caption, parent), optionGroup_(this)
{
    setObjectName(objectName);
    optionGroup_.setExclusive(true);
}

void Frame::setBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    setAutoFillBackground(true);
}

// An etched box whose top line runs through the middle of the caption.
void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    // The two spare pixels hold the light copy: in a 100 by 60 frame with lineY 8 the box is 98 by
    // 50, and the shifted copy ends exactly at x 99 and y 59.
    const QRect box(0, lineY, width() - 2, height() - lineY - 2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(box.translated(1, 1));
    if (title().isEmpty())
        return;
    const QRect captionArea(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    // Must follow the rectangles, as it blanks the top line behind the caption.
    painter.fillRect(captionArea, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionArea, Qt::AlignCenter, title());
}

} // namespace lum
