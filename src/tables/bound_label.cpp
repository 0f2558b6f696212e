#include "tables/bound_label.hpp"

#include "platform/label.hpp"
#include "platform/qt_adapters.hpp"

namespace lum {

BoundLabel::BoundLabel(Label& label, std::string dataField) : label_(label), dataField_(std::move(dataField)) {}

void BoundLabel::fill(const std::string& value)
{
    // Two fills without a change between them compare with the caption before the first.
    if (!filled_)
        captionBeforeFill_ = label_.caption();
    filled_ = true;
    label_.setCaptionSilently(ToQString(value));
}

void BoundLabel::raiseChangeIfDifferent()
{
    if (!filled_)
        return;
    filled_ = false;
    if (label_.caption() != captionBeforeFill_)
        label_.raiseChange();
}

std::string BoundLabel::currentText() const { return ToStdString(label_.caption()); }

} // namespace lum
