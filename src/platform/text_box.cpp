#include "platform/text_box.hpp"

#include <QPainter>

namespace lum {

TextBox::TextBox(QWidget* parent, const QString& objectName, const QString& text)
    : QLineEdit(text, parent)
{
    setObjectName(objectName);
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(1, 1, 1, 1);
    setBackColor(Qt::white);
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
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace lum
