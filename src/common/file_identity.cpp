/*
 * Condenses a file's stat data into a value that can be compared, so that two looks at a path show
 * whether the file there was replaced or changed in between.
 */
#include "common/file_identity.hpp"

#include "common/file_error.hpp"

#include <cerrno>

namespace lum {
namespace {

bool SameTime(const std::timespec& a, const std::timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

bool FileIdentity::operator==(const FileIdentity& other) const
{
    // The status change time also shows a rewrite of equal length whose modification time was set
    // back, since programs cannot set it at will.
    return device == other.device && inode == other.inode && size == other.size && SameTime(modified, other.modified)
           && SameTime(statusChanged, other.statusChanged);
}

FileIdentity IdentityOf(const struct stat& status)
{
    FileIdentity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modified = status.st_mtim;
    identity.statusChanged = status.st_ctim;
    return identity;
}

std::optional<FileIdentity> CurrentFileIdentity(const std::string& path, const FileCalls& calls)
{
    struct stat status {};
    if (calls.stat(path, status) != 0) {
        // No file is a valid answer and gives nothing; any other error, ENOTDIR included, throws.
        if (errno == ENOENT)
            return std::nullopt;
        throw FileError(FileError::Step::Examine, path, errno);
    }
    return IdentityOf(status);
}

} // namespace lum
