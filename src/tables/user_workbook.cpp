/*
 * Gives the user a workbook of their own on the first start by copying the delivered one into the
 * user directory. ProvideUserWorkbook() tests for an existing workbook, makes the directories,
 * reads the delivered bytes and then creates the file atomically, in that order. Failures of the
 * file layer are turned into LumError texts that say what to do next.
 */
#include "tables/user_workbook.hpp"

#include "common/atomic_file.hpp"
#include "common/file_error.hpp"
#include "common/file_read.hpp"
#include "common/lum_error.hpp"
#include "common/quoted.hpp"
#include "common/system_error_text.hpp"
#include "tables/workbook_file.hpp"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace lum {

namespace {

const char* const kAdvice = " Beheben Sie die Ursache und starten Sie das Programm erneut.";

// Makes the directory and every missing one above it. They are the user's own, so they
// are made for the user alone, as freedesktop.org asks of a missing $XDG_DATA_HOME.
void MakeDirectories(const std::string& directory)
{
    std::string made;
    // For "/home/u/data/" the parts are "/", "home", "u", "data" and an empty one; the root and
    // the empty part need no mkdir().
    for (const auto& part : std::filesystem::path(directory)) {
        made = (std::filesystem::path(made) / part).string();
        if (part == "/" || part.empty())
            continue;
        if (::mkdir(made.c_str(), 0700) == 0)
            continue;
        // Kept at once, since the stat() below may overwrite errno.
        int error = errno;
        struct stat status {};
        // An existing directory, or a link to one, is fine and keeps its mode; anything else under
        // that name is reported as ENOTDIR.
        if (error == EEXIST) {
            if (::stat(made.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
                continue;
            error = ENOTDIR;
        }
        throw LumError("Das Datenverzeichnis " + Quoted(directory) + " für Ihre Arbeitsmappe lässt sich nicht anlegen: "
                       + SystemErrorText(error) + " (" + Quoted(made) + ")." + kAdvice);
    }
}

std::vector<std::uint8_t> DeliveredBytes(const DataPlaces& places)
{
    try {
        return ReadWholeFile(places.deliveredWorkbook(), kWorkbookSizeLimit).bytes;
    } catch (const FileError& error) {
        if (error.kind() == FileError::Kind::Missing)
            throw LumError("Die mitgelieferte Arbeitsmappe " + Quoted(places.deliveredWorkbook())
                           + " fehlt. Ohne sie lässt sich Ihre Arbeitsmappe " + Quoted(places.workbook())
                           + " nicht anlegen. Installieren Sie LUM erneut.");
        throw LumError(error.message("Die mitgelieferte Arbeitsmappe") + " Ohne sie lässt sich Ihre Arbeitsmappe "
                       + Quoted(places.workbook()) + " nicht anlegen." + kAdvice);
    }
}

} // namespace

bool ProvideUserWorkbook(const DataPlaces& places, const FileCalls& calls)
{
    if (!places.installed())
        return false;
    const std::string workbook = places.workbook();
    // Also a workbook the user keeps in the delivered place (a prefix under the user's
    // own data directory) is left as it is.
    if (::access(workbook.c_str(), F_OK) == 0)
        return false;
    MakeDirectories(places.userDirectory);
    // Read outside the try block, whose handler words only failures of writing the copy.
    const std::vector<std::uint8_t> bytes = DeliveredBytes(places);
    try {
        // Another start may have created the workbook since the test above, so the result comes
        // from here and not from that test.
        return CreateFileAtomically(workbook, bytes, calls);
    } catch (const FileError& error) {
        std::string reason;
        switch (error.kind()) {
        case FileError::Kind::ReadOnly:
            reason = "Das Verzeichnis " + Quoted(places.userDirectory) + " ist schreibgeschützt.";
            break;
        case FileError::Kind::DiskFull: reason = "Auf dem Datenträger ist kein Platz mehr frei."; break;
        default: reason = error.what(); break;
        }
        throw LumError("Die mitgelieferte Arbeitsmappe lässt sich nicht nach " + Quoted(workbook)
                       + " kopieren: " + reason + kAdvice);
    }
}

std::string ProvidedWorkbookOfThisProgram()
{
    const DataPlaces places = ThisProgramsDataPlaces();
    // The result does not matter here: copied just now or there before, the path is the same.
    ProvideUserWorkbook(places);
    return places.workbook();
}

} // namespace lum
