/*
 * The starting tick is set during construction, before a handler can be connected.
 */
#include "platform/check_box.hpp"

namespace lum {

CheckBox::CheckBox(QWidget* parent, const QString& objectName, const QString& caption, bool ticked)
    : QCheckBox(caption, parent)
{
    setObjectName(objectName);
    setChecked(ticked);
}

} // namespace lum
