#pragma once

#include "common/atomic_file.hpp"
#include "common/file_calls.hpp"
#include "eprom/eprom_error.hpp"

#include <cstdint>
#include <filesystem>
#include <span>

namespace lum {

// The image file written whole and then put in place of the old one, through the file
// module's AtomicFileWriter: until commit() has renamed it over the target the old file
// stays as it was, and a failure, or destruction without commit(), removes the temporary
// file. Failures throw EpromError naming the target file.
class ReplacingFile {
public:
    // Creates the temporary file at once, so an unwritable place fails before any work.
    // Tests pass system calls that fail.
    explicit ReplacingFile(std::filesystem::path target, const FileCalls& calls = SystemFileCalls());

    void write(std::span<const std::uint8_t> bytes);
    // Throws DirectorySyncFailed when all but the directory sync has worked: the new file
    // is in place then.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    bool isCommitted() const { return file_.isCommitted(); }

private:
    std::filesystem::path target_;
    AtomicFileWriter file_;
};

} // namespace lum
