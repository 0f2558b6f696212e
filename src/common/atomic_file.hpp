#pragma once

#include "common/file_calls.hpp"
#include "common/file_error.hpp"
#include "common/file_identity.hpp"
#include "common/temporary_file.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <sys/types.h>

namespace lum {

// Asked right before the rename with the identity the target has now (nothing when there
// is none): true lets the rename go ahead.
using StillAsRead = std::function<bool(const std::optional<FileIdentity>& now)>;

// A file written whole and then put in place of the old one, so that a crash at any
// moment leaves either the old or the new file: the bytes go to a temporary file beside
// the target; commit() flushes it to the disk, gives it the old file's permission bits
// (0666 less the umask for a new file), renames it over the target and syncs the
// directory. Until the rename the old file stays as it was; a failure, or destruction
// without commit(), removes the temporary file. Failures throw FileError naming the
// target; after one the writer takes nothing more.
//
// Only a regular file is replaced (see ResolveOutputTarget): through a symbolic link the
// file it names is replaced and the link kept; a character device, a FIFO or a socket is
// opened at once and written straight, every write checked, with no temporary file,
// rename or change of mode. A replaced file keeps the old one's owner and group where
// the process may set them.
class AtomicFileWriter {
public:
    // Looks at the target and creates the temporary file at once, so that an unwritable
    // place fails before any work. A file that is not writable for us is refused although
    // the directory would allow the rename: its owner made it read-only.
    explicit AtomicFileWriter(std::string target, const FileCalls& calls = SystemFileCalls());
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::span<const std::uint8_t> bytes);
    // Writes at a place of the new file, for a maker that comes back to fill in what it
    // left open (a container's header). Only a file that is replaced can be written so;
    // a straight target throws std::logic_error.
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Returns the identity of the new file. Throws DirectoryNotSynced when all but the
    // directory sync has worked: the new file is in place then.
    FileIdentity commit();
    // commit() for a target that another program may change meanwhile: the temporary file
    // is written and synced first, then the target is looked at and stillAsRead asked, and
    // the rename follows at once. So the other program's change is lost only if it lands
    // between that last look and the rename. Returns nothing, with the temporary file
    // removed and the target untouched, when stillAsRead says no.
    std::optional<FileIdentity> commitIfUnchanged(const StillAsRead& stillAsRead);
    // Removes the temporary file; the target stays as it was.
    void discard() noexcept;

    const std::string& target() const { return target_; }
    bool isCommitted() const { return committed_; }
    // The target is a device, FIFO or socket that takes the bytes as they come.
    bool writesStraight() const { return straightFd_ >= 0; }

private:
    struct Owner {
        uid_t user;
        gid_t group;
    };

    void requireOpen() const;
    FileIdentity putInPlace();
    FileIdentity finishStraight();

    std::string target_;
    std::string place_; // the file written: the target, or the file its links lead to
    const FileCalls& calls_;
    mode_t mode_ = 0;
    std::optional<Owner> owner_; // of the file replaced
    int straightFd_ = -1;
    std::optional<TemporaryFile> temporary_;
    bool committed_ = false;
};

// The writer in one call, for bytes that are all at hand.
FileIdentity ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                   const FileCalls& calls = SystemFileCalls());
std::optional<FileIdentity> ReplaceFileIfUnchanged(const std::string& path, std::span<const std::uint8_t> bytes,
                                                   const StillAsRead& stillAsRead,
                                                   const FileCalls& calls = SystemFileCalls());

// Writes a new file at path the same way, but never replaces one that exists (a file
// that may hold a user's work). Returns false when a file is there, also one that
// appeared while we wrote. Throws FileError.
bool CreateFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                          const FileCalls& calls = SystemFileCalls());

} // namespace lum
