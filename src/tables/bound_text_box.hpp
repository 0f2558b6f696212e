#pragma once

#include "tables/bound_control.hpp"

#include <QMetaObject>

#include <string>

namespace lum {

class TextBox;

// A text box holding one field of a record cursor and writing its edits back. Filling
// sets the text without raising textChanged() and clears the changed flag; every later
// change of the text sets it, typed or set by code.
class BoundTextBox : public BoundControl {
public:
    BoundTextBox(TextBox& box, std::string dataField);
    ~BoundTextBox() override;
    BoundTextBox(const BoundTextBox&) = delete;
    BoundTextBox& operator=(const BoundTextBox&) = delete;

    std::string dataField() const override { return dataField_; }
    void fill(const std::string& value) override;
    void raiseChangeIfDifferent() override {}
    bool writesBack() const override { return true; }
    bool isChanged() const override { return changed_; }
    std::string currentText() const override;

private:
    TextBox& box_;
    std::string dataField_;
    bool changed_ = false;
    QMetaObject::Connection onTextChanged_;
};

} // namespace lum
