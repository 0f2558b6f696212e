#pragma once

namespace lum {

// The four moves of a record cursor that a data control's arrow buttons make.
class RecordNavigator {
public:
    virtual ~RecordNavigator() = default;
    virtual void moveFirst() = 0;
    virtual void movePrevious() = 0;
    virtual void moveNext() = 0;
    virtual void moveLast() = 0;
};

} // namespace lum
