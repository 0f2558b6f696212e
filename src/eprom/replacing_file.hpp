#pragma once

#include "eprom/eprom_error.hpp"

#include <cstdint>
#include <filesystem>
#include <span>

namespace lum {

// A file written whole and then put in place of the old one: the bytes go to a
// temporary file beside the target, which commit() gives the old file's permission bits,
// flushes to the disk and renames over the target, then syncs the directory. Until the
// rename the old file stays as it was; a failure, or destruction without commit(),
// removes the temporary file and leaves the old one untouched. Failures throw EpromError
// naming the target file.
class ReplacingFile {
public:
    // fsync of a directory; returns what fsync returns, with errno set on failure.
    using DirectorySync = int (*)(const std::filesystem::path& directory);
    static int SyncDirectory(const std::filesystem::path& directory);

    // Creates the temporary file at once, so an unwritable place fails before any work.
    // Tests pass a directory sync that fails.
    explicit ReplacingFile(std::filesystem::path target, DirectorySync syncDirectory = &SyncDirectory);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::span<const std::uint8_t> bytes);
    // Throws DirectorySyncFailed when all but the directory sync has worked: the new file
    // is in place then.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    bool isCommitted() const { return committed_; }

private:
    [[noreturn]] void fail(EpromError::Kind kind, int errorNumber);
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    DirectorySync syncDirectory_;
    int descriptor_ = -1;
    bool committed_ = false;
};

} // namespace lum
