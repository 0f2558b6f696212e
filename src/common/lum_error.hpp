#pragma once

#include <stdexcept>
#include <string>

namespace lum {

// Base of every failure the model reports that the user can act on (a missing or damaged
// file, a full disk, a wrong entry). The message is German, fit for a message box.
//
// A programming mistake (a write into a built-in table, an index out of range) is not a
// LumError: it throws std::logic_error or one of its kind, which the windows show as a
// "Programmfehler" and the command-line tools as an unexpected error.
class LumError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace lum
