/*
 * Opens a dot-named lock file beside the target, creating it if need be, and polls a non-blocking
 * flock on it until it is granted or patience runs out. When the constructor returns, the lock is
 * held or the file system offers none; every other outcome throws. A constructor that throws runs
 * no destructor, so the failing paths close the descriptor themselves, and the destructor closes
 * it in the other cases.
 */
#include "common/writer_lock.hpp"

#include "common/file_error.hpp"
#include "common/temporary_file.hpp"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>

namespace lum {
namespace {

constexpr std::chrono::milliseconds kRetryPause{20};

bool LocksUnsupported(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

} // namespace

std::string WriterLock::lockFileOf(const std::string& path)
{
    std::string name = "."; // appended piecewise, as for the temporary files
    name += std::filesystem::path(path).filename().string();
    name += ".lock";
    return (std::filesystem::path(DirectoryOf(path)) / name).string();
}

WriterLock::WriterLock(const std::string& path, const FileCalls& calls, std::chrono::milliseconds patience)
    : calls_(calls)
{
    const std::string lockFile = lockFileOf(path);
    // O_CLOEXEC matters for the lock: a program started meanwhile would inherit the descriptor and
    // keep the flock after this one is closed. O_NOFOLLOW makes a symbolic link of that name fail,
    // and O_NONBLOCK keeps the open from waiting on a FIFO.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = calls_.open(lockFile, O_RDWR | O_CREAT | kFlags);
    // Made by another user (a save run with sudo): a lock needs no write permission.
    if (fd_ < 0 && (errno == EACCES || errno == EPERM)) {
        // The second open overwrites errno; its ENOENT would hide the refusal that explains the
        // failure.
        const int refusal = errno;
        fd_ = calls_.open(lockFile, O_RDONLY | kFlags);
        if (fd_ < 0)
            errno = refusal; // no lock file at all: the directory refuses it
    }
    if (fd_ < 0)
        throw FileError(FileError::Step::Lock, path, errno);

    const FileCalls::TimePoint start = calls_.now();
    for (;;) {
        if (calls_.lock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (LocksUnsupported(error))
            return;
        if (error != EWOULDBLOCK) {
            calls_.close(fd_);
            fd_ = -1;
            throw FileError(FileError::Step::Lock, path, error);
        }
        // Looked at only after a failed try, so even a patience of zero makes one attempt. The
        // message gets whole seconds, rounded down: 10'000 ms becomes 10.
        if (calls_.now() - start >= patience) {
            calls_.close(fd_);
            fd_ = -1;
            throw FileError::busy(
                path, static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(patience).count()));
        }
        calls_.pause(kRetryPause);
    }
}

WriterLock::~WriterLock()
{
    if (fd_ >= 0)
        calls_.close(fd_);
}

} // namespace lum
