#pragma once

#include <string>

namespace lum {

// A control bound to one field of a record cursor: a label that shows the field, or a
// text box that also writes its edits back. The windows plug real controls in through
// adapters; tests use plain doubles.
class BoundControl {
public:
    virtual ~BoundControl() = default;

    virtual std::string dataField() const = 0; // "ZC", "00" ... "07"

    // Filling, first stage: take the new record's value of the field (empty text for an
    // empty cell) without raising any event; a text box clears its changed flag.
    virtual void fill(const std::string& value) = 0;
    // Filling, second stage, after every bound control has been filled: a label raises
    // its change event if its caption now differs from the one before the fill.
    virtual void raiseChangeIfDifferent() = 0;

    // Text boxes that write back: set once the text changed after the last fill, by the
    // user or by the program.
    virtual bool writesBack() const = 0;
    virtual bool isChanged() const = 0;
    virtual std::string currentText() const = 0;
};

} // namespace lum
