/*
 * Flushes both output streams and turns lost output into a failure status, keeping a non-zero
 * status the caller already has.
 */
#include "common/program_output.hpp"

#include "common/system_error_text.hpp"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

namespace lum {

int StatusWithOutputChecked(int status, std::string_view program)
{
    constexpr int kFailure = 1;
    // Cleared so that an older error is not reported as the cause; if it stays 0, the message
    // gives no reason.
    errno = 0;
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0) {
        const int error = errno;
        std::cerr << program << ": Die Ausgabe kann nicht geschrieben werden"
                  << (error != 0 ? ": " + SystemErrorText(error) : std::string()) << ".\n";
        if (status == 0)
            status = kFailure;
    }
    std::cerr.flush();
    if ((!std::cerr || std::fflush(stderr) != 0) && status == 0)
        status = kFailure;
    return status;
}

} // namespace lum
