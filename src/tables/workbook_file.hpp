#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace lum {

// What tells one version of a file on disk from another: a program that rewrites the
// workbook changes at least one of these (a rename gives a new inode, an in-place write
// a new modification time).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::timespec modified{};
    std::timespec statusChanged{};

    bool operator==(const FileIdentity& other) const;
};

struct FileImage {
    std::vector<std::uint8_t> bytes;
    FileIdentity identity;
};

// The system calls a save is made of. Tests replace single ones to make a save fail at
// a chosen step (a full disk, a refused rename) without needing such a disk.
// Each returns what the system call returns and leaves errno set on failure.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int makeTemporary(std::string& pathTemplate) const; // mkstemp
    virtual ssize_t write(int fd, const void* data, std::size_t size) const;
    virtual int sync(int fd) const; // fsync
    virtual int rename(const std::string& from, const std::string& to) const;
    virtual int syncDirectory(const std::string& directory) const;
    virtual int stat(const std::string& path, struct stat& status) const; // the look before a guarded rename
};

const FileCalls& SystemFileCalls();

// Reads the whole file. Throws WorkbookError FileMissing or ReadFailed.
FileImage ReadWholeFile(const std::string& path);

// The identity of the file as it is now; nothing when there is no file at the path.
// Throws WorkbookError ReadFailed when the file cannot be examined.
std::optional<FileIdentity> CurrentFileIdentity(const std::string& path,
                                                const FileCalls& calls = SystemFileCalls());

// Replaces the file at path by bytes so that a crash at any moment leaves either the old
// or the new file: a temporary file in the same directory is written, synced, given the
// old file's permission bits and renamed over the file, then the directory is synced.
// A failure removes the temporary file and leaves the old file as it was; it throws
// WorkbookError ReadOnly, DiskFull or WriteFailed. Returns the identity of the new file.
// A file that is not writable for us is refused even though the directory would allow
// the rename: its owner made it read-only.
FileIdentity ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                   const FileCalls& calls = SystemFileCalls());

// Asked right before the rename with the identity the file has now (nothing when there
// is none): true lets the rename go ahead.
using StillAsRead = std::function<bool(const std::optional<FileIdentity>& now)>;

// ReplaceFileAtomically for a file that another program may change meanwhile: the
// temporary file is written and synced first, then the file is looked at and
// stillAsRead asked, and the rename follows at once. So the other program's change is
// lost only if it lands between that last look and the rename. Returns nothing, with the
// temporary file removed and the file untouched, when stillAsRead says no.
std::optional<FileIdentity> ReplaceFileIfUnchanged(const std::string& path, std::span<const std::uint8_t> bytes,
                                                   const StillAsRead& stillAsRead,
                                                   const FileCalls& calls = SystemFileCalls());

// Removes the temporary files that killed saves left beside path, as soon as no running
// save holds them (they are told apart by a lock, not by their age). Only our own files
// are touched: regular files of ours with the temporary name of this workbook. Failures
// are ignored: the files only take room, and the next opening tries again.
void RemoveAbandonedTemporaryFiles(const std::string& path);

// Writes a new file at path, never replacing one that exists (the delivered workbook
// must not overwrite a user's). Returns false when a file was already there.
bool CreateFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                          const FileCalls& calls = SystemFileCalls());

} // namespace lum
