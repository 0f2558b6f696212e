#pragma once

#include "common/file_calls.hpp"
#include "common/file_identity.hpp"

#include <cstdint>
#include <span>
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

// A regular file held open to be read at any place, for a reader that takes only the
// parts it needs. The open makes the checks ReadWholeFile makes and throws as it does.
class OpenedFile {
public:
    OpenedFile(const std::string& path, std::uint64_t sizeLimit, const FileCalls& calls = SystemFileCalls());
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    const std::string& path() const { return path_; }
    const FileIdentity& identity() const { return identity_; } // as the open found it
    std::uint64_t size() const { return static_cast<std::uint64_t>(identity_.size); }
    // Fills `into` from offset on. Throws FileError NotReadable, also when the file has
    // become shorter than that.
    void readAt(std::uint64_t offset, std::span<std::uint8_t> into) const;
    // The whole file as an image, with the identity the open found.
    FileImage readWhole() const;

private:
    std::string path_;
    std::uint64_t sizeLimit_;
    const FileCalls& calls_;
    int fd_ = -1;
    FileIdentity identity_;
};

} // namespace lum
