#include "common/file_read.hpp"

#include "common/file_error.hpp"

#include <cerrno>

#include <fcntl.h>

namespace lum {
namespace {

using Step = FileError::Step;

} // namespace

OpenedFile::OpenedFile(const std::string& path, std::uint64_t sizeLimit, const FileCalls& calls)
    : path_(path), sizeLimit_(sizeLimit), calls_(calls)
{
    // O_NONBLOCK: opening a pipe of that name must not wait for a writer.
    fd_ = calls.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        throw FileError(Step::Open, path, errno);
    try {
        struct stat status {};
        if (calls.fstat(fd_, status) != 0)
            throw FileError(Step::Examine, path, errno);
        if (!S_ISREG(status.st_mode))
            throw FileError::notAFile(path, S_ISDIR(status.st_mode));
        if (static_cast<std::uint64_t>(status.st_size) > sizeLimit)
            throw FileError::tooLarge(path, sizeLimit);
        identity_ = IdentityOf(status);
    } catch (...) {
        calls.close(fd_);
        throw;
    }
}

OpenedFile::~OpenedFile() { calls_.close(fd_); }

void OpenedFile::readAt(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    while (!into.empty()) {
        const ssize_t got = calls_.readAt(fd_, into.data(), into.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError(Step::Read, path_, errno);
        if (got == 0)
            throw FileError(Step::Read, path_, EIO); // cut short while we read it
        into = into.subspan(static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
}

FileImage OpenedFile::readWhole() const
{
    FileImage image;
    image.identity = identity_;
    image.bytes.reserve(static_cast<std::size_t>(size()));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t got = calls_.read(fd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(Step::Read, path_, errno);
        }
        if (got == 0)
            return image;
        // The file may grow while it is read.
        if (image.bytes.size() + static_cast<std::size_t>(got) > sizeLimit_)
            throw FileError::tooLarge(path_, sizeLimit_);
        image.bytes.insert(image.bytes.end(), buffer, buffer + got);
    }
}

FileImage ReadWholeFile(const std::string& path, std::uint64_t sizeLimit, const FileCalls& calls)
{
    return OpenedFile(path, sizeLimit, calls).readWhole();
}

} // namespace lum
