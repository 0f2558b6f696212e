#pragma once

#include <exception>
#include <string_view>

namespace lum {

// A failure where nobody is left to ask or to show a box to (a destructor that makes a
// last attempt to save): it goes to the error channel, so it is not lost without a trace.
void ReportUnshownFailure(std::string_view what, std::exception_ptr failure);

} // namespace lum
