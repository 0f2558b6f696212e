#pragma once

#include "tables/workbook/compound_file.hpp"

#include <gsf/gsf-input.h>
#include <gsf/gsf-output.h>

#include <exception>
#include <memory>

namespace lum {

struct GObjectUnref {
    void operator()(void* object) const
    {
        if (object != nullptr)
            g_object_unref(object);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

// libgsf's input and output over LUM's own byte places. libgsf is C: an exception must
// not pass through it. What the source or the sink throws is kept in `failure` (the
// first one only) and the caller throws it again once the library has returned; a read
// then fails, later writes are dropped.
GPtr<GsfInput> NewSourceInput(const ByteSource& source, std::exception_ptr& failure);
GPtr<GsfOutput> NewSinkOutput(const PlacedByteSink& sink, std::exception_ptr& failure);

} // namespace lum
