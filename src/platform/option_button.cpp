#include "platform/option_button.hpp"

#include <QButtonGroup>

namespace lum {

OptionButton::OptionButton(QWidget* parent, QButtonGroup& group, const QString& objectName,
                           const QString& caption)
    : QRadioButton(caption, parent)
{
    setObjectName(objectName);
    // The group decides, not the parent: options on a window and those over a frame
    // may share a parent and still form separate groups.
    setAutoExclusive(false);
    group.addButton(this);
}

void OptionButton::setBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    colors.setColor(QPalette::Button, color);
    setPalette(colors);
    setAutoFillBackground(true);
}

void OptionButton::setForeColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::ButtonText, color);
    setPalette(colors);
}

QButtonGroup& MakeOptionGroup(QObject& owner)
{
    auto* group = new QButtonGroup(&owner);
    group->setExclusive(true);
    return *group;
}

} // namespace lum
