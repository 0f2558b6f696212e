/*
 * Decides which directories the program, its delivered data and the user's files lie in. The
 * decision sees the system only through the functions in DataPlaceEnvironment, so the same rules
 * run on the real system and on a made-up one. It looks for the share directory first, then asks
 * whether the program's directory is writable, and falls back to one directory for everything.
 */
#include "common/data_places.hpp"

#include "common/lum_error.hpp"
#include "common/program_directory.hpp"

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum {

namespace {

namespace fs = std::filesystem;

// The test for empty has to come before front(), which is undefined on an empty string.
bool IsAbsolute(const std::optional<std::string>& path) { return path && !path->empty() && path->front() == '/'; }

// <prefix>/bin/ gives <prefix>/share/lum/.
std::string ShareDirectoryBeside(const std::string& programDirectory)
{
    // The first parent_path only strips the trailing separator: "/usr/bin/" gives "/usr/bin", then
    // "/usr", and so "/usr/share/lum/". Without that separator the result would lie one level too
    // high.
    const fs::path prefix = fs::path(programDirectory).parent_path().parent_path();
    return WithTrailingSeparator((prefix / "share" / "lum").string());
}

std::string UserDataDirectory(const DataPlaceEnvironment& environment)
{
    // As freedesktop.org defines the base directories: an unset, empty or relative
    // XDG_DATA_HOME counts as not given.
    const std::optional<std::string> dataHome = environment.variable("XDG_DATA_HOME");
    if (IsAbsolute(dataHome))
        return WithTrailingSeparator(WithTrailingSeparator(*dataHome) + "lum");
    // HOME is asked only when XDG_DATA_HOME is of no use: HOME "/home/u" gives
    // "/home/u/.local/share/lum/".
    const std::optional<std::string> home = environment.variable("HOME");
    if (IsAbsolute(home))
        return WithTrailingSeparator(WithTrailingSeparator(*home) + ".local/share/lum");
    throw LumError("Das Datenverzeichnis für die Arbeitsmappe lässt sich nicht bestimmen: Weder "
                   "XDG_DATA_HOME noch HOME nennen ein Verzeichnis. Setzen Sie HOME auf Ihr "
                   "Benutzerverzeichnis und starten Sie das Programm erneut.");
}

} // namespace

DataPlaces DataPlaces::inOneDirectory(std::string directory)
{
    directory = WithTrailingSeparator(std::move(directory));
    return {directory, directory, directory};
}

DataPlaces DecideDataPlaces(const DataPlaceEnvironment& environment)
{
    const std::string program = WithTrailingSeparator(environment.programDirectory);
    const std::string share = ShareDirectoryBeside(program);
    // UserDataDirectory can throw, so it is called only in the two installed cases; a run from a
    // build tree needs neither variable.
    if (environment.isDirectory(share))
        return {program, share, UserDataDirectory(environment)};
    if (!environment.isWritable(program))
        return {program, program, UserDataDirectory(environment)};
    return DataPlaces::inOneDirectory(program);
}

DataPlaceEnvironment SystemDataPlaceEnvironment()
{
    DataPlaceEnvironment environment;
    environment.programDirectory = ProgramDirectory();
    environment.variable = [](const std::string& name) -> std::optional<std::string> {
        // A variable that is set but empty comes back as an empty string, not as nothing;
        // IsAbsolute turns both away.
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    environment.isDirectory = [](const std::string& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    };
    // With the effective ids, as the program's own writes would be checked.
    environment.isWritable = [](const std::string& directory) {
        return ::faccessat(AT_FDCWD, directory.c_str(), W_OK, AT_EACCESS) == 0;
    };
    return environment;
}

DataPlaces ThisProgramsDataPlaces() { return DecideDataPlaces(SystemDataPlaceEnvironment()); }

} // namespace lum
