#include "platform/scroll_bar.hpp"

namespace lum {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent, const QString& objectName)
    : QScrollBar(orientation, parent)
{
    setObjectName(objectName);
    setRange(0, 32767);
    setValue(0);
    setSingleStep(1);
    setPageStep(1);
    setTracking(false);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::changed);
}

} // namespace lum
