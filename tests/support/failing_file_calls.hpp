/*
 * Lets a test make one kind of file call fail at a chosen moment while the other kinds still reach
 * the real implementation in FileCalls. Each override first asks fails(), which logs the call,
 * counts it and decides; on a failure the base class is not entered. A test arms the object, runs
 * the code that saves or loads through it, and then reads made() to see which steps ran and in
 * what order.
 */
#pragma once

#include "common/file_calls.hpp"

#include <cerrno>
#include <map>
#include <optional>
#include <vector>

namespace lum::test {

// The system's file calls, one kind of which fails on request: its n-th use from the
// request on (or every use) sets errno and returns -1 without doing anything. Every call
// made is noted in order, so a test can also check when a step happens.
class FailingFileCalls : public FileCalls {
public:
    // The kind is the unit of both failing and counting. readAt() and writeAt() have no kind of
    // their own, so the list is shorter than the set of overrides.
    enum class Call {
        Open,
        MakeTemporary,
        Read,
        Write,
        Fstat,
        Stat,
        Access,
        ChangeMode,
        Sync,
        Lock,
        Close,
        Rename,
        Link,
        Unlink,
        SyncDirectory,
        LinkStatus,
        ReadLink,
        ChangeOwner,
        ConnectSocket,
    };

    // The use counts from 1: failAt(Call::Write, ENOSPC, 3) lets two writes through, fails the
    // third and lets the fourth through again.
    void failAt(Call call, int errorNumber, int use = 1) { arm(call, errorNumber, use, false); }
    void failAlways(Call call, int errorNumber) { arm(call, errorNumber, 1, true); }
    // Keeps the counts and the log; the counts start again only when the next failure is armed.
    void failNothing() { failure_.reset(); }

    // Holds failed calls too, and those made before a failure was armed, since arming does not
    // empty it. The reference shows the live list, which grows with further calls.
    const std::vector<Call>& made() const { return made_; }

    int open(const std::string& path, int flags) const override
    {
        return fails(Call::Open) ? -1 : FileCalls::open(path, flags);
    }
    // A failure leaves pathTemplate as the caller passed it, with its placeholder not filled in.
    int makeTemporary(std::string& pathTemplate) const override
    {
        return fails(Call::MakeTemporary) ? -1 : FileCalls::makeTemporary(pathTemplate);
    }
    ssize_t read(int fd, void* data, std::size_t size) const override
    {
        return fails(Call::Read) ? -1 : FileCalls::read(fd, data, size);
    }
    ssize_t write(int fd, const void* data, std::size_t size) const override
    {
        return fails(Call::Write) ? -1 : FileCalls::write(fd, data, size);
    }
    // A read or write at a place counts as a read or write.
    ssize_t readAt(int fd, void* data, std::size_t size, off_t offset) const override
    {
        // Shares its count with read(): the sequence read, readAt, read makes uses 1, 2 and 3 of
        // Call::Read.
        return fails(Call::Read) ? -1 : FileCalls::readAt(fd, data, size, offset);
    }
    ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) const override
    {
        return fails(Call::Write) ? -1 : FileCalls::writeAt(fd, data, size, offset);
    }
    int fstat(int fd, struct stat& status) const override
    {
        return fails(Call::Fstat) ? -1 : FileCalls::fstat(fd, status);
    }
    int stat(const std::string& path, struct stat& status) const override
    {
        return fails(Call::Stat) ? -1 : FileCalls::stat(path, status);
    }
    int linkStatus(const std::string& path, struct stat& status) const override
    {
        return fails(Call::LinkStatus) ? -1 : FileCalls::linkStatus(path, status);
    }
    int readLink(const std::string& path, std::string& target) const override
    {
        return fails(Call::ReadLink) ? -1 : FileCalls::readLink(path, target);
    }
    int changeOwner(int fd, uid_t owner, gid_t group) const override
    {
        return fails(Call::ChangeOwner) ? -1 : FileCalls::changeOwner(fd, owner, group);
    }
    int access(const std::string& path, int mode) const override
    {
        return fails(Call::Access) ? -1 : FileCalls::access(path, mode);
    }
    int changeMode(int fd, mode_t mode) const override
    {
        return fails(Call::ChangeMode) ? -1 : FileCalls::changeMode(fd, mode);
    }
    int sync(int fd) const override { return fails(Call::Sync) ? -1 : FileCalls::sync(fd); }
    int lock(int fd, int operation) const override { return fails(Call::Lock) ? -1 : FileCalls::lock(fd, operation); }
    int connectSocket(const std::string& path) const override
    {
        return fails(Call::ConnectSocket) ? -1 : FileCalls::connectSocket(path);
    }
    // A failure here skips the real close, so the descriptor stays open.
    int close(int fd) const override { return fails(Call::Close) ? -1 : FileCalls::close(fd); }
    int rename(const std::string& from, const std::string& to) const override
    {
        return fails(Call::Rename) ? -1 : FileCalls::rename(from, to);
    }
    int link(const std::string& from, const std::string& to) const override
    {
        return fails(Call::Link) ? -1 : FileCalls::link(from, to);
    }
    int unlink(const std::string& path) const override { return fails(Call::Unlink) ? -1 : FileCalls::unlink(path); }
    int syncDirectory(const std::string& directory) const override
    {
        return fails(Call::SyncDirectory) ? -1 : FileCalls::syncDirectory(directory);
    }

private:
    // One request as a whole. Only one is held at a time, so arming a second kind replaces the
    // first.
    struct Failure {
        Call call;
        int errorNumber;
        int use;
        bool always;
    };

    // Clearing the counts makes the use relative to this request: after five writes,
    // failAt(Call::Write, EIO) still hits the very next one.
    void arm(Call call, int errorNumber, int use, bool always)
    {
        failure_ = Failure{call, errorNumber, use, always};
        uses_.clear();
    }

    // Must run exactly once per override call, because asking also logs and counts.
    bool fails(Call call) const
    {
        made_.push_back(call);
        // A kind not seen since the last arming starts at 0 in the map, so its first use is 1.
        // Kinds that are not armed are counted as well.
        const int use = ++uses_[call];
        // With use 2 armed, use 1 passes as too early, use 2 fails, and use 3 passes unless the
        // failure is a lasting one.
        if (!failure_ || failure_->call != call || use < failure_->use || (use > failure_->use && !failure_->always))
            return false;
        errno = failure_->errorNumber;
        return true;
    }

    std::optional<Failure> failure_;
    // Mutable, like the log below, because the overrides are const and still have to record their
    // calls.
    mutable std::map<Call, int> uses_;
    mutable std::vector<Call> made_;
};

} // namespace lum::test
