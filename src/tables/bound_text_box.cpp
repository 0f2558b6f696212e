/*
 * Counts a text box's textChanged signals as edits, except while fill() loads a value with signals
 * blocked.
 */
#include "tables/bound_text_box.hpp"

#include "platform/qt_adapters.hpp"
#include "platform/text_box.hpp"

#include <QSignalBlocker>

namespace lum {

BoundTextBox::BoundTextBox(TextBox& box, std::string dataField) : box_(box), dataField_(std::move(dataField))
{
    onTextChanged_ = QObject::connect(&box_, &QLineEdit::textChanged, &box_, [this] { changed_ = true; });
}

// The connected lambda captures this, and the box may outlive the binding, so the connection must
// end here.
BoundTextBox::~BoundTextBox() { QObject::disconnect(onTextChanged_); }

void BoundTextBox::fill(const std::string& value)
{
    {
        const QSignalBlocker quiet(box_);
        box_.setText(ToQString(value));
    }
    changed_ = false;
}

std::string BoundTextBox::currentText() const { return ToStdString(box_.text()); }

} // namespace lum
