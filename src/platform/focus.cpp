/*
 * Walks Qt's focus chain to hand the focus to another widget of the same window.
 */
#include "platform/focus.hpp"

#include <QWidget>

namespace lum {

namespace {

bool TakesTabFocus(const QWidget& widget, const QWidget& window)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.isEnabled() && widget.isVisibleTo(&window)
           && widget.focusProxy() == nullptr && window.isAncestorOf(&widget);
}

} // namespace

void PassFocusOn(QWidget& from)
{
    QWidget* window = from.window();
    // The chain is a ring: arriving back at `from` means that no other widget qualified, so the
    // loop ends.
    for (QWidget* next = from.nextInFocusChain(); next != nullptr && next != &from; next = next->nextInFocusChain()) {
        if (TakesTabFocus(*next, *window)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace lum
