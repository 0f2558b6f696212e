#include "common/file_calls.hpp"

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

namespace lum {

int FileCalls::open(const std::string& path, int flags) const { return ::open(path.c_str(), flags); }

int FileCalls::makeTemporary(std::string& pathTemplate) const
{
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

ssize_t FileCalls::read(int fd, void* data, std::size_t size) const { return ::read(fd, data, size); }

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) const { return ::write(fd, data, size); }

int FileCalls::fstat(int fd, struct stat& status) const { return ::fstat(fd, &status); }

int FileCalls::stat(const std::string& path, struct stat& status) const { return ::stat(path.c_str(), &status); }

int FileCalls::access(const std::string& path, int mode) const
{
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int FileCalls::changeMode(int fd, mode_t mode) const { return ::fchmod(fd, mode); }

int FileCalls::sync(int fd) const { return ::fsync(fd); }

int FileCalls::lock(int fd, int operation) const { return ::flock(fd, operation); }

int FileCalls::close(int fd) const { return ::close(fd); }

int FileCalls::rename(const std::string& from, const std::string& to) const
{
    return ::rename(from.c_str(), to.c_str());
}

int FileCalls::link(const std::string& from, const std::string& to) const
{
    return ::link(from.c_str(), to.c_str());
}

int FileCalls::unlink(const std::string& path) const { return ::unlink(path.c_str()); }

int FileCalls::makeTemporaryDirectory(std::string& pathTemplate) const
{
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
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const int error = errno;
    ::closedir(directory);
    errno = error;
    return error == 0 ? 0 : -1;
}

int FileCalls::syncDirectory(const std::string& directory) const
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

const FileCalls& SystemFileCalls()
{
    static const FileCalls calls;
    return calls;
}

} // namespace lum
