#pragma once

#include "common/file_calls.hpp"
#include "common/file_identity.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace lum {

struct FileImage {
    std::vector<std::uint8_t> bytes;
    FileIdentity identity; // of the file the bytes were read from
};

// Reads a regular file whole. Throws FileError: Missing, NotAFile (a directory, or a
// device or pipe, which could block or never end), TooLarge when the file holds more
// than sizeLimit bytes, NotReadable.
FileImage ReadWholeFile(const std::string& path, std::uint64_t sizeLimit, const FileCalls& calls = SystemFileCalls());

} // namespace lum
