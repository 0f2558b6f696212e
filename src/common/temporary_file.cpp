#include "common/temporary_file.hpp"

#include "common/file_error.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum {
namespace {

std::string TemporaryPrefix(const std::string& target)
{
    std::string prefix = "."; // appended piecewise: GCC 12 warns falsely on "." + name + ...
    prefix += std::filesystem::path(target).filename().string();
    prefix += ".tmp-";
    return prefix;
}

// The names mkstemp gives: the prefix and six letters or digits.
bool IsTemporaryName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

class DirectoryLock {
public:
    DirectoryLock(const std::string& directory, int operation, const FileCalls& calls) : calls_(calls)
    {
        fd_ = calls_.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        int result = 0;
        while ((result = calls_.lock(fd_, operation)) != 0 && errno == EINTR) {}
        held_ = result == 0;
    }
    ~DirectoryLock()
    {
        if (fd_ >= 0)
            calls_.close(fd_); // releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return held_; }
    int fd() const { return fd_; }

private:
    const FileCalls& calls_;
    int fd_ = -1;
    bool held_ = false;
};

} // namespace

std::string DirectoryOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string TemporaryPathTemplate(const std::string& target)
{
    return (std::filesystem::path(DirectoryOf(target)) / (TemporaryPrefix(target) + "XXXXXX")).string();
}

TemporaryFile::TemporaryFile(const std::string& target, const FileCalls& calls) : calls_(calls)
{
    const std::string directory = DirectoryOf(target);
    std::string path = TemporaryPathTemplate(target);
    // Without the directory lock (a file system without flock) the write goes on; a
    // cleaner then cannot take the lock either and removes nothing.
    const DirectoryLock creating(directory, LOCK_SH, calls_);
    fd_ = calls_.makeTemporary(path);
    if (fd_ < 0)
        throw FileError(FileError::Step::CreateTemporary, target, errno);
    path_ = std::move(path);
    // Unlocked, the file would look abandoned to a cleaner as soon as the directory lock
    // is released.
    if (calls_.lock(fd_, LOCK_EX | LOCK_NB) != 0 && creating.held()) {
        const int error = errno;
        remove();
        throw FileError(FileError::Step::CreateTemporary, target, error);
    }
}

TemporaryFile::~TemporaryFile() { remove(); }

void TemporaryFile::remove()
{
    close();
    if (!path_.empty())
        calls_.unlink(path_);
    path_.clear();
}

void TemporaryFile::close()
{
    if (fd_ < 0)
        return;
    calls_.close(fd_);
    fd_ = -1;
}

void RemoveAbandonedTemporaryFiles(const std::string& target, const FileCalls& calls)
{
    const std::string directory = DirectoryOf(target);
    // Not waited for: a writer holds it only for a moment, and a later call cleans up.
    const DirectoryLock looking(directory, LOCK_EX | LOCK_NB, calls);
    if (!looking.held())
        return;
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(directory, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!IsTemporaryName(name, prefix))
            continue;
        // Relative to the locked directory, so that a name swapped meanwhile for a link
        // cannot lead elsewhere. O_NONBLOCK: a FIFO of that name must not hold us up.
        const int fd = ::openat(looking.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        const bool abandoned = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
                               && calls.lock(fd, LOCK_EX | LOCK_NB) == 0
                               && ::fstatat(looking.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
                               && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
        if (abandoned)
            ::unlinkat(looking.fd(), name.c_str(), 0);
        ::close(fd);
    }
}

} // namespace lum
