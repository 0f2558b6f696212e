#include "common/output_target.hpp"

#include "common/file_error.hpp"
#include "common/temporary_file.hpp"

#include <cerrno>
#include <filesystem>

namespace lum {
namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kLinkLimit = 40;

// The name at the end of the chain of symbolic links that starts at path: where the
// file they lead to is, or is to be created.
std::string EndOfLinks(const std::string& path, const FileCalls& calls)
{
    std::string place = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (calls.linkStatus(place, status) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return place;
            throw FileError(FileError::Step::Examine, path, errno);
        }
        if (!S_ISLNK(status.st_mode))
            return place;
        if (links == kLinkLimit)
            throw FileError(FileError::Step::Examine, path, ELOOP);
        std::string target;
        if (calls.readLink(place, target) != 0)
            throw FileError(FileError::Step::Examine, path, errno);
        const std::filesystem::path named(target);
        place = named.is_absolute() ? target : (std::filesystem::path(DirectoryOf(place)) / named).string();
    }
}

} // namespace

OutputTarget ResolveOutputTarget(const std::string& path, const FileCalls& calls)
{
    // Looked at through all links first: the kernel also follows the links of /proc
    // (/dev/stdout), whose text names no file.
    struct stat status {};
    if (calls.stat(path, status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            throw FileError(FileError::Step::Examine, path, errno);
        return {EndOfLinks(path, calls), false, std::nullopt}; // a new name, or a dangling link
    }
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return {path, true, status};
    if (!S_ISREG(status.st_mode)) // a directory, or a block device: a disk is no export's target
        throw FileError::notWritable(path, S_ISDIR(status.st_mode));
    return {EndOfLinks(path, calls), false, status};
}

} // namespace lum
