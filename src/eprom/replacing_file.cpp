#include "eprom/replacing_file.hpp"

#include "eprom/eprom_error.hpp"

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum {
namespace {

std::filesystem::path temporaryNameFor(const std::filesystem::path& target, int attempt)
{
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-";
    name += std::to_string(getpid());
    name += '-';
    name += std::to_string(attempt);
    return target.parent_path() / name;
}

bool writeAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The permission bits the new file takes: those of the file it replaces. A new file
// keeps what it was created with, 0666 less the umask.
std::optional<mode_t> modeToKeep(const std::filesystem::path& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return std::nullopt;
    return static_cast<mode_t>(old.st_mode & 07777);
}

} // namespace

int ReplacingFile::SyncDirectory(const std::filesystem::path& directory)
{
    const int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return result;
}

ReplacingFile::ReplacingFile(std::filesystem::path target, DirectorySync syncDirectory)
    : target_(std::move(target)), syncDirectory_(syncDirectory)
{
    // The name carries the process id; a clash with a leftover of an earlier process
    // with the same id just takes the next number. Mode 0666 lets the umask decide.
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path name = temporaryNameFor(target_, attempt);
        descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            temporary_ = name;
            return;
        }
        if (errno != EEXIST || attempt == 99)
            fail(EpromError::Kind::CreateFailed, errno);
    }
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::write(std::span<const std::uint8_t> bytes)
{
    if (descriptor_ < 0)
        throw std::logic_error("ReplacingFile written after commit or failure");
    if (!writeAll(descriptor_, bytes))
        fail(EpromError::Kind::WriteFailed, errno);
}

void ReplacingFile::commit()
{
    if (descriptor_ < 0)
        throw std::logic_error("ReplacingFile committed twice or after failure");
    if (const std::optional<mode_t> mode = modeToKeep(target_); mode && ::fchmod(descriptor_, *mode) != 0)
        fail(EpromError::Kind::WriteFailed, errno);
    if (::fsync(descriptor_) != 0)
        fail(EpromError::Kind::WriteFailed, errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        fail(EpromError::Kind::WriteFailed, errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(EpromError::Kind::ReplaceFailed, errno);
    committed_ = true;
    // Until the directory is on the disk, a power cut may still bring back the old file.
    // The new one is in place by now, so this failure has nothing to undo.
    if (syncDirectory_(target_.parent_path()) != 0)
        throw EpromError::fileFailed(EpromError::Kind::DirectorySyncFailed, target_.string(), errno);
}

void ReplacingFile::fail(EpromError::Kind kind, int errorNumber)
{
    discard();
    throw EpromError::fileFailed(kind, target_.string(), errorNumber);
}

void ReplacingFile::discard() noexcept
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!committed_ && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace lum
