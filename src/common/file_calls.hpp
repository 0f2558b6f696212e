#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace lum {

// The system calls the file module is made of. Tests replace single ones to make a read
// or a save fail at a chosen step (a full disk, a refused rename, a file that cannot be
// opened) without needing such a disk, and without depending on permission bits, which
// do not bind root. Each returns what the system call returns and leaves errno set on
// failure.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const std::string& path, int flags) const;
    virtual int makeTemporary(std::string& pathTemplate) const; // mkostemp, close-on-exec
    virtual ssize_t read(int fd, void* data, std::size_t size) const;
    virtual ssize_t write(int fd, const void* data, std::size_t size) const;
    virtual ssize_t readAt(int fd, void* data, std::size_t size, off_t offset) const;        // pread
    virtual ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) const; // pwrite
    virtual int fstat(int fd, struct stat& status) const;
    virtual int stat(const std::string& path, struct stat& status) const;
    virtual int linkStatus(const std::string& path, struct stat& status) const; // lstat
    virtual int readLink(const std::string& path, std::string& target) const;   // readlink
    virtual int access(const std::string& path, int mode) const;                // with the effective ids
    virtual int changeMode(int fd, mode_t mode) const;                          // fchmod
    virtual int changeOwner(int fd, uid_t owner, gid_t group) const;            // fchown
    virtual int sync(int fd) const;                                             // fsync
    virtual int lock(int fd, int operation) const;                              // flock
    virtual int connectSocket(const std::string& path) const;                   // a stream socket of the file system
    virtual int close(int fd) const;
    virtual int rename(const std::string& from, const std::string& to) const;
    virtual int link(const std::string& from, const std::string& to) const;
    virtual int unlink(const std::string& path) const;
    virtual int syncDirectory(const std::string& directory) const; // open, fsync, close

    // Time for waiting on another writer's lock: the monotonic clock, and a short sleep
    // between two tries. Tests make the time stand still or jump.
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual TimePoint now() const;
    virtual void pause(std::chrono::milliseconds duration) const;
    // For folders written whole.
    virtual int makeTemporaryDirectory(std::string& pathTemplate) const; // mkdtemp
    virtual int removeDirectory(const std::string& path) const;          // rmdir
    // Swaps two existing paths in one step (renameat2 with RENAME_EXCHANGE).
    virtual int exchange(const std::string& first, const std::string& second) const;
    // The names in a directory, without "." and "..".
    virtual int listDirectory(const std::string& path, std::vector<std::string>& names) const;
};

const FileCalls& SystemFileCalls();

} // namespace lum
