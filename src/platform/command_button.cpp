#include "platform/command_button.hpp"

namespace lum {

CommandButton::CommandButton(QWidget* parent, const QString& objectName, const QString& caption)
    : QPushButton(caption, parent)
{
    setObjectName(objectName);
    setAutoDefault(false);
}

} // namespace lum
