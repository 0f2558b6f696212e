#include "platform/auto_repeat.hpp"

#include "platform/scroll_bar.hpp"

#include <QAbstractButton>
#include <QApplication>

namespace lum {

// Walks the widgets of all windows; setDown(false) stops a button's repeat without sending a
// click, and buttons not held are left alone.
void EndAutoRepeat()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* bar = qobject_cast<ScrollBar*>(widget))
            bar->endAutoRepeat();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                 button != nullptr && button->autoRepeat() && button->isDown())
            button->setDown(false);
    }
}

} // namespace lum
