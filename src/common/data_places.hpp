#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lum {

inline constexpr std::string_view kWorkbookFileName = "LUM-COD";
inline constexpr std::string_view kImageFileName = "EPR-COD";

// Where the program finds its files. Every directory ends in a separator.
//
// Run from its build tree, everything lies in the program's own directory, where the
// build put it. An installed program reads its delivered data (help texts, the
// delivered workbook) from <prefix>/share/lum/ and keeps the workbook and the EPROM
// image the user works on in the user's data directory, $XDG_DATA_HOME/lum/.
struct DataPlaces {
    std::string programDirectory;
    std::string dataDirectory; // read only: help texts and the delivered workbook
    std::string userDirectory; // the user's workbook and EPROM image

    // True when the user's files do not lie beside the program.
    bool installed() const { return userDirectory != programDirectory; }

    std::string workbook() const { return userDirectory + std::string(kWorkbookFileName); }
    std::string image() const { return userDirectory + std::string(kImageFileName); }
    std::string deliveredWorkbook() const { return dataDirectory + std::string(kWorkbookFileName); }
    std::string dataFile(std::string_view name) const { return dataDirectory + std::string(name); }

    // Every place in the one directory, as in a build tree.
    static DataPlaces inOneDirectory(std::string directory);
};

// What the decision looks at. The system's is SystemDataPlaceEnvironment(); tests put
// their own in.
struct DataPlaceEnvironment {
    std::string programDirectory;
    // The value of an environment variable; nothing when it is not set.
    std::function<std::optional<std::string>(const std::string& name)> variable;
    std::function<bool(const std::string& path)> isDirectory;
    std::function<bool(const std::string& directory)> isWritable;
};

// The program counts as installed when <program directory>/../share/lum/ exists (also
// for a prefix the user may write to, such as ~/.local, and for root, who may write to
// /usr/bin) or when it may not write to its own directory. Then its delivered data lie
// in that share directory (or, without one, in the program's directory) and the user's
// files in $XDG_DATA_HOME/lum/, or ~/.local/share/lum/ when XDG_DATA_HOME is not set
// or not absolute. Otherwise every place is the program's directory.
// Throws LumError when an installed program finds no absolute XDG_DATA_HOME or HOME.
// Nothing is created: the decision only names the places.
DataPlaces DecideDataPlaces(const DataPlaceEnvironment& environment);

// The running program's environment: its directory (ProgramDirectory), the process
// environment, and the file system as this process may use it.
DataPlaceEnvironment SystemDataPlaceEnvironment();

// DecideDataPlaces(SystemDataPlaceEnvironment()). Throws LumError.
DataPlaces ThisProgramsDataPlaces();

} // namespace lum
