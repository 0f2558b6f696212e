/*
 * Writes one line to standard error for an exception that was caught elsewhere; rethrowing it
 * inside a try block is how its message is reached.
 */
#include "common/unshown_failure.hpp"

#include <iostream>

namespace lum {

void ReportUnshownFailure(std::string_view what, std::exception_ptr failure)
{
    std::cerr << "LUM: " << what << ": ";
    try {
        if (failure)
            std::rethrow_exception(failure);
        std::cerr << "unbekannter Fehler";
    } catch (const std::exception& error) {
        std::cerr << error.what();
    } catch (...) {
        std::cerr << "unbekannter Fehler";
    }
    std::cerr << '\n';
}

} // namespace lum
