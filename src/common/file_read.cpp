/*
 * Reads a regular file into memory through a FileCalls, along with its identity. The file is
 * opened first and then examined by descriptor, so the checks, the identity and the bytes all
 * concern the same file even if another is renamed onto the path meanwhile.
 */
#include "common/file_read.hpp"

#include "common/file_error.hpp"

#include <cerrno>

#include <fcntl.h>

namespace lum {
namespace {

using Step = FileError::Step;

// Closes the descriptor on return and on every throw. It keeps a reference to calls, which must
// outlive it.
class OpenFile {
public:
    OpenFile(int fd, const FileCalls& calls) : fd_(fd), calls_(calls) {}
    ~OpenFile() { calls_.close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    const FileCalls& calls_;
};

} // namespace

FileImage ReadWholeFile(const std::string& path, std::uint64_t sizeLimit, const FileCalls& calls)
{
    // O_NONBLOCK: opening a pipe of that name must not wait for a writer.
    const int fd = calls.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw FileError(Step::Open, path, errno);
    const OpenFile file(fd, calls);

    struct stat status {};
    if (calls.fstat(fd, status) != 0)
        throw FileError(Step::Examine, path, errno);
    if (!S_ISREG(status.st_mode))
        throw FileError::notAFile(path, S_ISDIR(status.st_mode));
    // Tested before reserve, so that an oversized file costs no memory.
    if (static_cast<std::uint64_t>(status.st_size) > sizeLimit)
        throw FileError::tooLarge(path, sizeLimit);

    FileImage image;
    // Taken before the first read: if the file is written to meanwhile, the identity is the older
    // one, and a later comparison can show the change.
    image.identity = IdentityOf(status);
    image.bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t got = calls.read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal came before any data; the same read is tried again.
            if (errno == EINTR)
                continue;
            throw FileError(Step::Read, path, errno);
        }
        if (got == 0)
            return image;
        // The file may grow while it is read.
        if (image.bytes.size() + static_cast<std::size_t>(got) > sizeLimit)
            throw FileError::tooLarge(path, sizeLimit);
        image.bytes.insert(image.bytes.end(), buffer, buffer + got);
    }
}

} // namespace lum
