#include "common/atomic_file.hpp"

#include "common/output_target.hpp"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum {
namespace {

using Step = FileError::Step;

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

void WriteAll(const FileCalls& calls, int fd, std::span<const std::uint8_t> bytes, const std::string& target,
              Step step = Step::Write)
{
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(step, target, errno);
        }
        if (written == 0)
            throw FileError(step, target, ENOSPC);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

// A reader at the other end of a pipe or socket that went away must not end the program
// by SIGPIPE (a window would vanish with the user's work): the write fails with EPIPE
// instead, reported like any failed write. The signal is held back for this thread
// while it writes, and one that arrived meanwhile is taken away again.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld()
    {
        sigset_t pending;
        if (!wasPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const std::timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool wasPending_ = false;
};

// The temporary file belongs to us; the file it replaces may belong to someone else (a
// save run with sudo on a user's workbook). Where we may not give it away, it stays ours,
// and we try to keep at least the group.
void KeepOwner(const FileCalls& calls, const TemporaryFile& temporary, uid_t user, gid_t group)
{
    if (user == ::geteuid() && group == ::getegid())
        return;
    if (calls.changeOwner(temporary.fd(), user, group) != 0 && group != ::getegid())
        calls.changeOwner(temporary.fd(), static_cast<uid_t>(-1), group);
}

// mkstemp creates the file for its owner only; it gets its final owner and bits before
// it is flushed, so that the rename brings in a file that is complete on the disk. The
// owner comes first: a change of owner clears the set-user-ID and set-group-ID bits.
void SetModeAndSync(const FileCalls& calls, const TemporaryFile& temporary, mode_t mode, const std::string& target)
{
    if (calls.changeMode(temporary.fd(), mode) != 0)
        throw FileError(Step::SetMode, target, errno);
    if (calls.sync(temporary.fd()) != 0)
        throw FileError(Step::Sync, target, errno);
}

// Until the directory is on the disk, a power cut may still bring back the old state.
// The new file is in place by now, so this failure has nothing to undo.
void SyncDirectoryOf(const FileCalls& calls, const std::string& target)
{
    if (calls.syncDirectory(DirectoryOf(target)) != 0)
        throw FileError(Step::SyncDirectory, target, errno);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string target, const FileCalls& calls)
    : target_(std::move(target)), calls_(calls), mode_(NewFileMode())
{
    const OutputTarget output = ResolveOutputTarget(target_, calls_);
    place_ = output.path;
    if (output.straight) {
        // O_NOCTTY: a terminal written to does not become the tool's controlling one. A
        // socket cannot be opened, only connected to.
        straightFd_ = S_ISSOCK(output.status->st_mode) ? calls_.connectSocket(place_)
                                                       : calls_.open(place_, O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (straightFd_ < 0)
            throw FileError(Step::WriteStraight, target_, errno);
        return;
    }
    if (output.status) {
        mode_ = static_cast<mode_t>(output.status->st_mode & 07777);
        owner_ = Owner{output.status->st_uid, output.status->st_gid};
        if (calls_.access(place_, W_OK) != 0)
            throw FileError(Step::CheckWritable, target_, errno);
    }
    temporary_.emplace(place_, calls_);
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::requireOpen() const
{
    if (!temporary_ && straightFd_ < 0)
        throw std::logic_error("AtomicFileWriter used after commit, discard or failure");
}

void AtomicFileWriter::write(std::span<const std::uint8_t> bytes)
{
    requireOpen();
    try {
        if (writesStraight()) {
            const PipeSignalHeld held;
            WriteAll(calls_, straightFd_, bytes, target_, Step::WriteStraight);
        } else
            WriteAll(calls_, temporary_->fd(), bytes, target_);
    } catch (...) {
        discard();
        throw;
    }
}

void AtomicFileWriter::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    requireOpen();
    if (writesStraight())
        throw std::logic_error("AtomicFileWriter::writeAt on a target that is written straight");
    try {
        while (!bytes.empty()) {
            const ssize_t written =
                calls_.writeAt(temporary_->fd(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw FileError(Step::Write, target_, written < 0 ? errno : ENOSPC);
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            offset += static_cast<std::uint64_t>(written);
        }
    } catch (...) {
        discard();
        throw;
    }
}

FileIdentity AtomicFileWriter::commit() { return *commitIfUnchanged(nullptr); }

std::optional<FileIdentity> AtomicFileWriter::commitIfUnchanged(const StillAsRead& stillAsRead)
{
    requireOpen();
    if (writesStraight())
        return finishStraight(); // nothing to compare: what it held is not ours to keep
    try {
        if (owner_)
            KeepOwner(calls_, *temporary_, owner_->user, owner_->group);
        SetModeAndSync(calls_, *temporary_, mode_, target_);
        // The slow part is done: from the last look to the rename nothing else happens.
        if (stillAsRead && !stillAsRead(CurrentFileIdentity(place_, calls_))) {
            discard();
            return std::nullopt;
        }
        if (calls_.rename(temporary_->path(), place_) != 0)
            throw FileError(Step::Rename, target_, errno);
    } catch (...) {
        discard();
        throw;
    }
    return putInPlace();
}

FileIdentity AtomicFileWriter::putInPlace()
{
    temporary_->renamed();
    committed_ = true;
    // Taken from the open file: the rename has changed its status time.
    struct stat now {};
    FileIdentity identity;
    if (calls_.fstat(temporary_->fd(), now) == 0 || calls_.stat(place_, now) == 0)
        identity = IdentityOf(now);
    temporary_.reset(); // closes the file and so releases its lock
    if (calls_.syncDirectory(DirectoryOf(place_)) != 0)
        throw FileError(Step::SyncDirectory, target_, errno);
    return identity;
}

// A close can report a write the device could not take after all.
FileIdentity AtomicFileWriter::finishStraight()
{
    struct stat now {};
    FileIdentity identity;
    if (calls_.fstat(straightFd_, now) == 0)
        identity = IdentityOf(now);
    const int fd = straightFd_;
    straightFd_ = -1;
    if (calls_.close(fd) != 0 && errno != EINTR)
        throw FileError(Step::WriteStraight, target_, errno);
    committed_ = true;
    return identity;
}

void AtomicFileWriter::discard() noexcept
{
    temporary_.reset();
    if (straightFd_ >= 0)
        calls_.close(straightFd_);
    straightFd_ = -1;
}

FileIdentity ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, const FileCalls& calls)
{
    AtomicFileWriter writer(path, calls);
    writer.write(bytes);
    return writer.commit();
}

std::optional<FileIdentity> ReplaceFileIfUnchanged(const std::string& path, std::span<const std::uint8_t> bytes,
                                                   const StillAsRead& stillAsRead, const FileCalls& calls)
{
    AtomicFileWriter writer(path, calls);
    writer.write(bytes);
    return writer.commitIfUnchanged(stillAsRead);
}

bool CreateFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, const FileCalls& calls)
{
    struct stat existing {};
    if (calls.stat(path, existing) == 0)
        return false;
    if (errno != ENOENT)
        throw FileError(Step::Examine, path, errno);
    TemporaryFile temporary(path, calls);
    WriteAll(calls, temporary.fd(), bytes, path);
    SetModeAndSync(calls, temporary, NewFileMode(), path);
    // link() fails when the name exists, so a file that appeared meanwhile is kept too.
    if (calls.link(temporary.path(), path) != 0) {
        if (errno == EEXIST)
            return false;
        throw FileError(Step::Link, path, errno);
    }
    // The temporary name goes before the directory sync, so that both changes reach the
    // disk together.
    temporary.remove();
    SyncDirectoryOf(calls, path);
    return true;
}

} // namespace lum
