/*
 * Returns the program's directory unless a scoped override, held in one function-local static,
 * replaces it.
 */
#include "platform/program_directory_override.hpp"

#include "common/program_directory.hpp"

#include <utility>

namespace lum {

namespace {

// Empty: no override, ask the operating system.
std::string& Override()
{
    static std::string directory;
    return directory;
}

} // namespace

std::string AppProgramDirectory()
{
    return Override().empty() ? ProgramDirectory() : WithTrailingSeparator(Override());
}

// The old value is kept for the destructor, so nested overrides must end in reverse order.
ScopedProgramDirectory::ScopedProgramDirectory(std::string directory)
    : previous_(std::exchange(Override(), std::move(directory)))
{
}

ScopedProgramDirectory::~ScopedProgramDirectory() { Override() = std::move(previous_); }

} // namespace lum
