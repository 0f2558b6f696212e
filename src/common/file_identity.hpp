#pragma once

#include "common/file_calls.hpp"

#include <ctime>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace lum {

// What tells one version of a file on disk from another: a program that rewrites the
// file changes at least one of these (a rename gives a new inode, an in-place write a
// new modification time).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::timespec modified{};
    std::timespec statusChanged{};

    bool operator==(const FileIdentity& other) const;
};

FileIdentity IdentityOf(const struct stat& status);

// The identity of the file as it is now; nothing when there is no file at the path.
// Throws FileError NotReadable when the file cannot be examined.
std::optional<FileIdentity> CurrentFileIdentity(const std::string& path, const FileCalls& calls = SystemFileCalls());

} // namespace lum
