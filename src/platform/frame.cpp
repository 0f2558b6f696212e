#include "platform/frame.hpp"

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

} // namespace lum
