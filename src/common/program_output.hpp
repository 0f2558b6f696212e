#pragma once

#include <string_view>

namespace lum {

// The exit status of a command-line tool once its output has left the buffers: a script
// that sends the output into a full disk must not see success. A failed standard output
// is told on standard error; when that fails too, the status is all that is left.
int StatusWithOutputChecked(int status, std::string_view program);

} // namespace lum
