#include "platform/label.hpp"

#include "common/colors.hpp"
#include "platform/qt_adapters.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace lum {

Label::Label(QWidget* parent, const QString& objectName, const QString& caption)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setBackColor(ToQColor(kLightGrey));
    setBackStyle(BackStyle::Opaque);
}

void Label::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    emit changed();
}

void Label::setCaptionSilently(const QString& caption) { setText(caption); }

void Label::setHorizontalAlignment(Qt::Alignment horizontal)
{
    setAlignment((horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void Label::setBackStyle(BackStyle style)
{
    backStyle_ = style;
    setAutoFillBackground(style == BackStyle::Opaque);
    update();
}

void Label::setBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

QColor Label::backColor() const { return palette().color(QPalette::Window); }

void Label::setForeColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

QColor Label::foreColor() const { return palette().color(QPalette::WindowText); }

void Label::setSingleBorder(bool on)
{
    singleBorder_ = on;
    // The text keeps clear of the border line.
    const int inset = on ? 1 : 0;
    setContentsMargins(inset, inset, inset, inset);
    update();
}

void Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!singleBorder_)
        return;
    // Black whatever the text colour.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a press and release of the left button on the label.
void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace lum
