/*
 * Builds the complete folder under a temporary name beside the target, then swaps it in with one
 * call on the directory entry. The file names are checked first, then what the target holds now,
 * and only after that is anything created. That look at the target also decides between a plain
 * rename and an exchange. The list of files serves three times: to recognise an earlier output, to
 * write, and to clean up.
 */
#include "common/atomic_folder.hpp"

#include "common/atomic_file.hpp"
#include "common/file_error.hpp"
#include "common/lum_error.hpp"
#include "common/quoted.hpp"
#include "common/temporary_file.hpp"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <sys/stat.h>

namespace lum {
namespace {

using Step = FileError::Step;

// "modul/" is the folder "modul": without the slash its temporary folder lies beside it.
std::string WithoutTrailingSlashes(std::string path)
{
    // The size check keeps the root folder: "modul//" becomes "modul", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string Inside(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// Removes what this call put into a folder of its own making, then the folder.
void RemoveFolder(const FileCalls& calls, const std::string& folder, const std::vector<FolderFile>& files) noexcept
{
    // Results are ignored, since an earlier output or a half-written folder may lack some of these
    // names. The folder goes last because only an empty one can be removed.
    for (const FolderFile& file : files)
        calls.unlink(Inside(folder, file.name));
    calls.removeDirectory(folder);
}

// True for an existing folder that holds only files of this output; false for none.
bool IsEarlierOutput(const FileCalls& calls, const std::string& target, const std::vector<FolderFile>& files)
{
    struct stat status {};
    if (calls.stat(target, status) != 0) {
        if (errno == ENOENT)
            return false;
        throw FileError(Step::Examine, target, errno);
    }
    if (!S_ISDIR(status.st_mode))
        throw FileError::notAFile(target, false);
    std::vector<std::string> names;
    if (calls.listDirectory(target, names) != 0)
        throw FileError(Step::Examine, target, errno);
    // An empty folder passes this loop and counts as an earlier output, as does one that holds
    // only some of the files.
    for (const std::string& name : names) {
        const bool ours =
            std::any_of(files.begin(), files.end(), [&](const FolderFile& file) { return file.name == name; });
        if (!ours)
            throw LumError("Der Ordner " + Quoted(target) + " enthält schon " + Quoted(name)
                           + "; LUM ersetzt nur einen Ordner, in dem nichts anderes liegt als das, was es"
                             " selbst hineinschreibt. Bitte einen neuen oder leeren Ordner wählen.");
    }
    return true;
}

} // namespace

void WriteFolderAtomically(const std::string& given, const std::vector<FolderFile>& files, const FileCalls& calls)
{
    const std::string target = WithoutTrailingSlashes(given);
    // A name such as "../x" would lead out of the temporary folder, both when writing and when
    // RemoveFolder deletes by the same names.
    for (const FolderFile& file : files)
        if (file.name.empty() || file.name.find('/') != std::string::npos || file.name == "." || file.name == "..")
            throw std::invalid_argument("WriteFolderAtomically: not a plain file name");
    const bool replaces = IsEarlierOutput(calls, target, files);

    std::string temporary = TemporaryPathTemplate(target);
    if (calls.makeTemporaryDirectory(temporary) != 0)
        throw FileError(Step::CreateTemporary, target, errno);
    try {
        for (const FolderFile& file : files)
            ReplaceFileAtomically(Inside(temporary, file.name), file.bytes, calls);
        // A plain rename cannot take the place of a folder that has files in it, so an existing
        // target is exchanged and never missing in between.
        if (replaces) {
            if (calls.exchange(temporary, target) != 0)
                throw FileError(Step::Rename, target, errno);
        } else if (calls.rename(temporary, target) != 0) {
            throw FileError(Step::Rename, target, errno);
        }
    } catch (...) {
        // The exception already carries its errno, so the calls made while cleaning up cannot
        // change what is reported.
        RemoveFolder(calls, temporary, files);
        throw;
    }
    // After the exchange the temporary name holds the earlier output.
    if (replaces)
        RemoveFolder(calls, temporary, files);
    if (calls.syncDirectory(DirectoryOf(target)) != 0)
        throw FileError(Step::SyncDirectory, target, errno);
}

} // namespace lum
