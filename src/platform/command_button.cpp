/*
 * Turns Qt's clicked signal into Click, with a depth count that drops a click arriving inside a
 * running handler.
 */
#include "platform/command_button.hpp"

#include "platform/focus.hpp"
#include "platform/handler_run.hpp"

namespace lum {

CommandButton::CommandButton(QWidget* parent, const QString& objectName, const QString& caption)
    : QPushButton(caption, parent)
{
    setObjectName(objectName);
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &CommandButton::raiseClick);
}

void CommandButton::raiseClick()
{
    if (clickDepth_ > 0)
        return;
    const HandlerRun inside(clickDepth_);
    emit Click();
}

void CommandButton::setEnabled(bool enabled)
{
    // Comes before the base call: Qt moves the focus off a disabled widget as Tab would, which
    // selects a text box's text.
    if (!enabled && hasFocus())
        PassFocusOn(*this);
    QPushButton::setEnabled(enabled);
}

} // namespace lum
