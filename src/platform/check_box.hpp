#pragma once

#include <QCheckBox>

namespace lum {

// A box that is ticked or not, with its caption beside it. toggled() runs on every
// change of the value, whoever made it.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QString& objectName, const QString& caption, bool ticked = false);

    bool value() const { return isChecked(); }
    void setValue(bool ticked) { setChecked(ticked); }
};

} // namespace lum
