/*
 * Sets up a plain text edit with fixed scroll bar and wrapping behaviour, and keeps its back
 * colour in the palette rather than in a field.
 */
#include "platform/multi_line_text_box.hpp"

namespace lum {

MultiLineTextBox::MultiLineTextBox(QWidget* parent, const QString& objectName) : QPlainTextEdit(parent)
{
    setObjectName(objectName);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setBackColor(Qt::white);
}

void MultiLineTextBox::setBackColor(const QColor& color)
{
    // Changing a copy leaves the other palette roles as they were.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

QColor MultiLineTextBox::backColor() const { return palette().color(QPalette::Base); }

} // namespace lum
