#include "platform/text_box.hpp"

#include <QPainter>

namespace lum {

TextBox::TextBox(QWidget* parent, const QString& objectName, const QString& text) : QLineEdit(text, parent)
{
    setObjectName(objectName);
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(1, 1, 1, 1);
    setBackColor(Qt::white);
    // The box paints every pixel of itself (back colour and border), so nothing below
    // it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TextBox::setBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

QColor TextBox::backColor() const { return palette().color(QPalette::Base); }

void TextBox::setForeColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}

void TextBox::setCentered(bool centered)
{
    setAlignment((centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    // Four filled one-pixel strips: far cheaper than stroking a rectangle, which counts
    // when a run repaints the boxes thousands of times.
    QPainter painter(this);
    const QColor border = palette().color(QPalette::Dark);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, border);
    painter.fillRect(0, h - 1, w, 1, border);
    painter.fillRect(0, 1, 1, h - 2, border);
    painter.fillRect(w - 1, 1, 1, h - 2, border);
}

} // namespace lum
