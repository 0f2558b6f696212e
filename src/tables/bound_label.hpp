#pragma once

#include "tables/bound_control.hpp"

#include <QString>

#include <string>

namespace lum {

class Label;

// A label showing one field of a record cursor. Filling sets the caption quietly; the
// label's changed() runs afterwards, and only if the caption differs from the one it
// had before the fill.
class BoundLabel : public BoundControl {
public:
    BoundLabel(Label& label, std::string dataField);

    std::string dataField() const override { return dataField_; }
    void fill(const std::string& value) override;
    void raiseChangeIfDifferent() override;
    bool writesBack() const override { return false; }
    bool isChanged() const override { return false; }
    std::string currentText() const override;

private:
    Label& label_;
    std::string dataField_;
    QString captionBeforeFill_;
    bool filled_ = false;
};

} // namespace lum
