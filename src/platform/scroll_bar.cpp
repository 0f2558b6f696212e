#include "platform/scroll_bar.hpp"

#include "platform/handler_run.hpp"

#include <QKeyEvent>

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
    // The Tab key reaches the bar and its arrow keys move it; a click leaves the focus
    // where it was, so the text being typed keeps it.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::raiseChanged);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::refuseUserActionDuringChange);
}

void ScrollBar::raiseChanged()
{
    const HandlerRun inside(changeDepth_);
    emit changed();
}

// Qt's scroll bars take Left and Right the wrong way round (for the wheel's sake); the
// vertical keys already step towards their arrow.
void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    const bool left = event->key() == Qt::Key_Left;
    if (orientation() == Qt::Horizontal && (left || event->key() == Qt::Key_Right)
        && event->modifiers() == Qt::NoModifier) {
        triggerAction(left ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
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
