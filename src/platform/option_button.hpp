#pragma once

#include <QColor>
#include <QRadioButton>

class QButtonGroup;

namespace lum {

// One of a group of options of which exactly one is selected. Options placed straight on
// a window share the window's group; options inside a frame share the frame's group.
// Each group is one exclusive QButtonGroup, made with MakeOptionGroup. The Tab key
// enters a group on its selected option; the arrow keys move within the group.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, QButtonGroup& group, const QString& objectName, const QString& caption);

    bool value() const { return isChecked(); }
    void setValue(bool selected) { setChecked(selected); }
    void setBackColor(const QColor& color);
    void setForeColor(const QColor& color);
};

// An exclusive group owned by `owner` (the window or the frame).
QButtonGroup& MakeOptionGroup(QObject& owner);

} // namespace lum
