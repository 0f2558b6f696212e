#pragma once

#include "common/file_calls.hpp"

#include <optional>
#include <string>

#include <sys/stat.h>

namespace lum {

// Where a write to a path lands. A regular file, or a name where nothing is, is replaced
// whole beside itself; a character device, a FIFO or a socket (a terminal, /dev/null, a
// pipe) is written straight, as it cannot be replaced without destroying it. A symbolic
// link is followed to the file it names, which is then treated the same way in its own
// directory, so the link stays; a dangling link leads to the name its target will get.
struct OutputTarget {
    std::string path; // the file written: the end of the link chain for a link
    bool straight = false;
    std::optional<struct stat> status; // of what is there now, links followed
};

// Throws FileError: a directory or a block device at the end of the chain is refused
// (kind NotAFile), as are a chain of links that does not end (ELOOP) and a place that
// cannot be examined. A device or FIFO is written through the path as given.
OutputTarget ResolveOutputTarget(const std::string& path, const FileCalls& calls = SystemFileCalls());

} // namespace lum
