#pragma once

#include "common/file_calls.hpp"

#include <chrono>
#include <string>

namespace lum {

// How long a writer waits for another one to finish its save: far longer than any save
// of a workbook takes, short enough that a writer held up by a hung one says so.
inline constexpr std::chrono::milliseconds kWriterLockPatience{10'000};

// One writer at a time for a file that is replaced whole: an exclusive flock on a lock
// file beside it (".LUM-COD.lock" for "LUM-COD"), held from the look whether the file
// changed to the rename. The file itself cannot carry the lock, since each save puts a
// new file in its place and a lock on the old one binds nobody who opens the new one.
// The lock file is never removed: a writer that removed it could leave two others
// holding locks on two different files of that name. Locks of the system go with the
// process, so a killed writer holds nobody up.
//
// Where the file system has no locks at all the save goes on without one; changes of
// other writers are then still taken in by the look before the rename.
class WriterLock {
public:
    // Takes the lock for the file at path, trying again every few milliseconds by
    // calls' clock. Throws FileError: Busy when another writer holds it longer than
    // patience, kind ReadOnly or WriteFailed (step Lock) when the lock file cannot be
    // made.
    WriterLock(const std::string& path, const FileCalls& calls = SystemFileCalls(),
               std::chrono::milliseconds patience = kWriterLockPatience);
    ~WriterLock(); // releases the lock by closing the lock file
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // The name of the lock file of the file at path.
    static std::string lockFileOf(const std::string& path);

private:
    const FileCalls& calls_;
    int fd_ = -1;
};

} // namespace lum
