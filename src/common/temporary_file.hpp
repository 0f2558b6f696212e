#pragma once

#include "common/file_calls.hpp"

#include <string>

namespace lum {

// The file a write goes to before it takes the target's place: hidden, in the target's
// directory (a rename does not cross file systems), and named after the target
// (".LUM-COD.tmp-" and six letters or digits), so that RemoveAbandonedTemporaryFiles
// finds only our own files.
//
// How a cleaner tells the temporary file of a running write from one that a killed
// process left behind: a writer holds an exclusive flock on its temporary file from the
// moment the file exists until it has been renamed or removed, and the system drops the
// lock when the process dies. A file cannot be locked before it exists, so the writer
// creates and locks it while it holds a shared flock on the directory, and the cleaner
// holds that directory lock exclusively while it looks. Any temporary file the cleaner
// then finds unlocked belongs to no running write, however young it is.
class TemporaryFile {
public:
    // Creates and locks the file. Throws FileError (step CreateTemporary) naming target.
    TemporaryFile(const std::string& target, const FileCalls& calls);
    // Closes the file and removes it, unless it has been renamed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // It has been renamed over the target: its name is gone, nothing is left to remove.
    void renamed() { path_.clear(); }
    // Closes and removes the file now.
    void remove();
    // Closes the file now; a close that fails after fsync has nothing left to lose.
    void close();

private:
    const FileCalls& calls_;
    std::string path_;
    int fd_ = -1;
};

// The directory a path lies in, "." for a bare name.
std::string DirectoryOf(const std::string& path);

// The name template (for mkstemp or mkdtemp) of a temporary file or folder beside target:
// hidden, and named after it.
std::string TemporaryPathTemplate(const std::string& target);

// Removes the temporary files that killed writers left beside target, as soon as no
// running write holds them (told apart by the lock, not by their age). Only our own
// files are touched: regular files of ours with the temporary name of this target.
// Failures are ignored: the files only take room, and the next call tries again.
void RemoveAbandonedTemporaryFiles(const std::string& target, const FileCalls& calls = SystemFileCalls());

} // namespace lum
