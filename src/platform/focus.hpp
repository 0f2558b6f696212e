#pragma once

class QWidget;

namespace lum {

// Moves the focus from `from` to the next control of its window in the tab order that
// can take it, as a control does that is disabled while it has the focus. Unlike a Tab
// key, it selects nothing in the control it reaches. Without such a control the focus
// stays where it is.
void PassFocusOn(QWidget& from);

} // namespace lum
