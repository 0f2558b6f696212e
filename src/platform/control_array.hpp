#pragma once

#include "platform/qt_adapters.hpp"

#include <QString>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lum {

// "Text1(4)": the object name of element `index` of the control array `name`.
inline QString IndexedName(const QString& name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Like controls that share a name, indexed from their own first index, so code reads
// Text1(4) ... Text1(11) as the layouts name them. The controls belong to their Qt
// parent; the array only finds them.
template <typename Control>
class ControlArray {
public:
    // make(objectName, index) creates element `index`, named as IndexedName gives it.
    using Factory = std::function<Control*(const QString& objectName, int index)>;

    ControlArray(const QString& name, int firstIndex, int count, const Factory& make)
        : name_(name), firstIndex_(firstIndex)
    {
        if (count < 0)
            throw std::invalid_argument("ControlArray: negative count");
        controls_.reserve(static_cast<std::size_t>(count));
        for (int index = firstIndex; index < firstIndex + count; ++index)
            controls_.push_back(make(IndexedName(name, index), index));
    }

    Control& operator()(int index) const
    {
        if (index < firstIndex_ || index > lastIndex())
            throw std::out_of_range("ControlArray " + ToStdString(name_) + ": no element " + std::to_string(index));
        return *controls_[static_cast<std::size_t>(index - firstIndex_)];
    }

    const QString& name() const { return name_; }
    int firstIndex() const { return firstIndex_; }
    int lastIndex() const { return firstIndex_ + count() - 1; }
    int count() const { return static_cast<int>(controls_.size()); }

    // Range-for over the elements in index order.
    class Iterator {
    public:
        explicit Iterator(typename std::vector<Control*>::const_iterator at) : at_(at) {}
        Control& operator*() const { return **at_; }
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        typename std::vector<Control*>::const_iterator at_;
    };
    Iterator begin() const { return Iterator(controls_.begin()); }
    Iterator end() const { return Iterator(controls_.end()); }

private:
    QString name_;
    int firstIndex_;
    std::vector<Control*> controls_;
};

} // namespace lum
