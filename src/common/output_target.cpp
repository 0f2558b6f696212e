#include "common/output_target.hpp"

#include "common/file_error.hpp"
#include "common/temporary_file.hpp"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace lum {
namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kLinkLimit = 40;

} // namespace

OutputTarget ResolveOutputTarget(const std::string& path, const FileCalls& calls)
{
    std::string place = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (calls.linkStatus(place, status) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return {place, false}; // a new name; its directory decides at the write
            throw FileError(FileError::Step::Examine, path, errno);
        }
        if (S_ISLNK(status.st_mode)) {
            if (links == kLinkLimit)
                throw FileError(FileError::Step::Examine, path, ELOOP);
            std::string target;
            if (calls.readLink(place, target) != 0)
                throw FileError(FileError::Step::Examine, path, errno);
            const std::filesystem::path named(target);
            place = named.is_absolute() ? target : (std::filesystem::path(DirectoryOf(place)) / named).string();
            continue;
        }
        if (S_ISREG(status.st_mode))
            return {place, false};
        if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
            return {place, true};
        // A directory, or a block device: a disk is not overwritten by an export.
        throw FileError::notWritable(path, S_ISDIR(status.st_mode));
    }
}

} // namespace lum
