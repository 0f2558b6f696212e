#pragma once

#include <stdexcept>
#include <string>

namespace lum {

// Base of every failure the model reports. The message is German, fit for a message box.
class LumError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace lum
