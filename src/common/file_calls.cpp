/*
 * Passes each file operation on to the system call behind it and reports failure the system's way,
 * by a negative result and errno. Most methods are a single call. The longer ones join several
 * calls into one operation, and these take care that clean-up does not overwrite the errno of the
 * call that failed. Retrying, and finishing partial reads and writes, is left to the caller.
 */
#include "common/file_calls.hpp"

#include <cerrno>
#include <cstdio>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lum {

// The mode counts only where flags create the file; the umask takes its part.
int FileCalls::open(const std::string& path, int flags) const { return ::open(path.c_str(), flags, 0666); }

// mkostemp writes the chosen name into the string's own buffer, so afterwards pathTemplate holds
// the real path. The template has to end in "XXXXXX".
int FileCalls::makeTemporary(std::string& pathTemplate) const { return ::mkostemp(pathTemplate.data(), O_CLOEXEC); }

ssize_t FileCalls::read(int fd, void* data, std::size_t size) const { return ::read(fd, data, size); }

// May write fewer bytes than asked without an error; the result says how many.
ssize_t FileCalls::write(int fd, const void* data, std::size_t size) const { return ::write(fd, data, size); }

ssize_t FileCalls::readAt(int fd, void* data, std::size_t size, off_t offset) const
{
    return ::pread(fd, data, size, offset);
}

ssize_t FileCalls::writeAt(int fd, const void* data, std::size_t size, off_t offset) const
{
    return ::pwrite(fd, data, size, offset);
}

int FileCalls::fstat(int fd, struct stat& status) const { return ::fstat(fd, &status); }

int FileCalls::stat(const std::string& path, struct stat& status) const { return ::stat(path.c_str(), &status); }

int FileCalls::linkStatus(const std::string& path, struct stat& status) const { return ::lstat(path.c_str(), &status); }

int FileCalls::readLink(const std::string& path, std::string& target) const
{
    // readlink neither adds a terminating null nor tells that it cut the target short. Only a
    // result shorter than the buffer is surely whole, so a target of exactly 256 bytes takes a
    // second round with 512. target is left alone on failure.
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return -1;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            target = std::move(buffer);
            return 0;
        }
        buffer.resize(buffer.size() * 2); // cut short: try again with more room
    }
}

int FileCalls::access(const std::string& path, int mode) const
{
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int FileCalls::changeMode(int fd, mode_t mode) const { return ::fchmod(fd, mode); }

int FileCalls::changeOwner(int fd, uid_t owner, gid_t group) const { return ::fchown(fd, owner, group); }

int FileCalls::sync(int fd) const { return ::fsync(fd); }

// A flock lock belongs to the open file description, so it ends when the last descriptor for it is
// closed.
int FileCalls::lock(int fd, int operation) const { return ::flock(fd, operation); }

int FileCalls::connectSocket(const std::string& path) const
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that just fills sun_path is refused too, because the last byte must stay the null
    // that the zeroed address supplies.
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close may set errno itself, so the reason connect failed is kept across it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The connected descriptor now belongs to the caller, who has to close it.
    return fd;
}

int FileCalls::close(int fd) const { return ::close(fd); }

// An existing file at the new path is replaced in one step, whereas link fails with EEXIST when
// something is there.
int FileCalls::rename(const std::string& from, const std::string& to) const
{
    return ::rename(from.c_str(), to.c_str());
}

int FileCalls::link(const std::string& from, const std::string& to) const { return ::link(from.c_str(), to.c_str()); }

int FileCalls::unlink(const std::string& path) const { return ::unlink(path.c_str()); }

int FileCalls::makeTemporaryDirectory(std::string& pathTemplate) const
{
    // mkdtemp returns a pointer, null on failure; it is turned into the 0 or -1 of the other
    // calls. As with makeTemporary, the string receives the real name.
    return ::mkdtemp(pathTemplate.data()) ? 0 : -1;
}

int FileCalls::removeDirectory(const std::string& path) const { return ::rmdir(path.c_str()); }

int FileCalls::exchange(const std::string& first, const std::string& second) const
{
    return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE);
}

int FileCalls::listDirectory(const std::string& path, std::vector<std::string>& names) const
{
    DIR* directory = ::opendir(path.c_str());
    if (!directory)
        return -1;
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // has to be zero before the loop.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const int error = errno;
    ::closedir(directory);
    errno = error;
    // Names are appended to what the vector already held, and those read before an error stay in
    // it.
    return error == 0 ? 0 : -1;
}

int FileCalls::syncDirectory(const std::string& directory) const
{
    // O_DIRECTORY makes the open fail with ENOTDIR when the path is something other than a
    // directory.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

FileCalls::TimePoint FileCalls::now() const { return std::chrono::steady_clock::now(); }

void FileCalls::pause(std::chrono::milliseconds duration) const { std::this_thread::sleep_for(duration); }

const FileCalls& SystemFileCalls()
{
    static const FileCalls calls;
    return calls;
}

} // namespace lum
