#pragma once

#include <cstddef>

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

// A record cursor as a timed run steps it: the moves, and where the cursor stands.
class RecordSet : public RecordNavigator {
public:
    virtual bool isOpen() const = 0;
    virtual std::size_t recordCount() const = 0; // records of the open sheet
    virtual std::size_t position() const = 0;    // 0-based place of the current record
};

} // namespace lum
