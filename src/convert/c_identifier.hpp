#pragma once

#include <string_view>

namespace lum {

// Whether a name can stand for a variable of its own in a C program: letters, digits and
// "_", no digit first, no keyword of C (up to C23), and none of the names C keeps for the
// compiler and its library ("__x", "_X").
bool IsCIdentifier(std::string_view name);

} // namespace lum
