#include "platform/option_button.hpp"

#include <QButtonGroup>

namespace lum {

namespace {

// Only the selected option of a group is in the Tab order, as long as one is selected.
void EnterGroupOnSelected(const QButtonGroup& group)
{
    const bool anySelected = group.checkedButton() != nullptr;
    for (QAbstractButton* button : group.buttons()) {
        const bool reachable = !anySelected || button->isChecked();
        const auto policy = button->focusPolicy();
        button->setFocusPolicy(Qt::FocusPolicy(reachable ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

} // namespace

OptionButton::OptionButton(QWidget* parent, QButtonGroup& group, const QString& objectName, const QString& caption)
    : QRadioButton(caption, parent)
{
    setObjectName(objectName);
    // The group decides, not the parent: options on a window and those over a frame
    // may share a parent and still form separate groups.
    setAutoExclusive(false);
    group.addButton(this);
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (const QButtonGroup* own = this->group())
            EnterGroupOnSelected(*own);
    });
    EnterGroupOnSelected(group);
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
