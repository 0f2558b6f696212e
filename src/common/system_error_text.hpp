#pragma once

#include <string>

namespace lum {

// A German text for an operating-system error number, for messages to the user. The
// common cases have their own wording; the rest fall back to the system's text.
std::string SystemErrorText(int errorNumber);

} // namespace lum
