#include "platform/scroll_bar.hpp"

#include "platform/handler_run.hpp"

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
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::raiseChanged);
    connect(this, &QAbstractSlider::actionTriggered, this,
            &ScrollBar::refuseUserActionDuringChange);
}

void ScrollBar::raiseChanged()
{
    const HandlerRun inside(changeDepth_);
    emit changed();
}

// Every change the user makes (an arrow, its auto-repeat, the trough, a drop of the
// thumb, a key) comes as an action, announced before the value moves; moving the
// position back here cancels it.
void ScrollBar::refuseUserActionDuringChange()
{
    if (changeDepth_ == 0)
        return;
    endAutoRepeat();
    setSliderPosition(value());
}

} // namespace lum
