/*
 * Finds the program's directory through the /proc/self/exe link, which Linux points at the running
 * executable, so the working directory plays no part.
 */
#include "common/program_directory.hpp"

#include "common/lum_error.hpp"

#include <filesystem>
#include <system_error>

namespace lum {

std::string WithTrailingSeparator(std::string directory)
{
    constexpr char separator = std::filesystem::path::preferred_separator;
    // empty() comes first because back() needs a character; an empty directory becomes the
    // separator alone.
    if (directory.empty() || directory.back() != separator)
        directory.push_back(separator);
    return directory;
}

std::string ProgramDirectory()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw LumError("Das Programmverzeichnis lässt sich nicht ermitteln: " + error.message());
    return WithTrailingSeparator(executable.parent_path().string());
}

} // namespace lum
