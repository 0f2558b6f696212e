/*
 * Puts file replacement and creation through real scratch directories and looks at what is left on
 * disk: content, permission bits and directory entries. A FailingFileCalls object makes a chosen
 * system call fail, and it also records the calls made, so that their order can be examined. Tests
 * that loop over kForms put the same demands on each way of replacing a file, through Replace.
 * Setup and final looks go through helpers that are not given the failing calls, so an injected
 * error strikes only the code under test.
 */
#include "common/atomic_file.hpp"
#include "replace_forms.hpp"

#include "common/file_error.hpp"
#include "common/quoted.hpp"
#include "common/temporary_file.hpp"
#include "support/failing_file_calls.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace lum::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Call = FailingFileCalls::Call;
using Kind = FileError::Kind;

// The two contents differ in length and in their bytes, so a truncated, mixed or partly written
// file equals neither of them.
const Bytes kOld = {'a', 'l', 't', '\n'};
const Bytes kNew(10000, 0x4E);

fs::perms ModeOf(const fs::path& path) { return fs::status(path).permissions(); }

// The umask belongs to the whole process. Restoring it in the destructor keeps it from leaking
// into later tests, even when an ASSERT leaves the test early.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

// Up to and including the rename, a failure must be invisible on disk: old bytes, old mode, no
// extra directory entry.
TEST(AtomicFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile)
{
    struct Case {
        const char* name;
        Call call;
        int use; // the how-many-th call of its kind fails
        int error;
        Kind kind;
        // Rows that leave this out get false and run for every form.
        bool onlyWhenLookingLast = false;
    };
    // The kind follows from the step and the error number together: EIO is NotReadable from Stat
    // but WriteFailed from Write, and a refused rename is ReadOnly with EACCES but WriteFailed
    // with EBUSY. The Lock row fails the second call, after a first lock has succeeded; when locks
    // fail from the start, the save goes through, as a later test shows.
    const Case cases[] = {
        {"target cannot be examined", Call::Stat, 1, EIO, Kind::NotReadable},
        {"target not writable for us", Call::Access, 1, EACCES, Kind::ReadOnly},
        {"read-only file system", Call::Access, 1, EROFS, Kind::ReadOnly},
        {"directory refuses the temporary file", Call::MakeTemporary, 1, EACCES, Kind::ReadOnly},
        {"no room for the temporary file", Call::MakeTemporary, 1, ENOSPC, Kind::DiskFull},
        {"too many open files", Call::MakeTemporary, 1, EMFILE, Kind::WriteFailed},
        {"temporary file cannot be locked", Call::Lock, 2, ENOLCK, Kind::WriteFailed},
        {"disk full while writing", Call::Write, 1, ENOSPC, Kind::DiskFull},
        {"quota exceeded while writing", Call::Write, 1, EDQUOT, Kind::DiskFull},
        {"I/O error while writing", Call::Write, 1, EIO, Kind::WriteFailed},
        {"permission bits refused", Call::ChangeMode, 1, EPERM, Kind::ReadOnly},
        {"I/O error on fsync", Call::Sync, 1, EIO, Kind::WriteFailed},
        {"last look fails", Call::Stat, 2, EIO, Kind::NotReadable, true},
        {"rename refused", Call::Rename, 1, EACCES, Kind::ReadOnly},
        {"rename fails", Call::Rename, 1, EBUSY, Kind::WriteFailed},
    };
    for (const Form form : kForms) {
        for (const Case& c : cases) {
            // The second Stat is the look right before the rename, which is expected of the
            // IfUnchanged form alone.
            if (c.onlyWhenLookingLast && form != Form::IfUnchanged)
                continue;
            SCOPED_TRACE(std::string(NameOf(form)) + ": " + c.name);
            ScratchDir dir;
            const fs::path path = dir / "LUM-COD";
            WriteBytes(path, kOld, fs::perms(0640));
            FailingFileCalls calls;
            // Armed only after the old file is in place; c.use counts calls of this one kind, so 2
            // lets the first through.
            calls.failAt(c.call, c.error, c.use);

            const FileError error = CaughtFileError([&] { Replace(form, path, kNew, calls); });
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.errorNumber(), c.error);
            EXPECT_EQ(error.file(), path.string());
            EXPECT_THAT(error.what(), HasSubstr(Quoted(path.string())));
            EXPECT_EQ(ReadBytes(path), kOld);
            EXPECT_EQ(ModeOf(path), fs::perms(0640));
            // ElementsAre demands the exact list, so a leftover temporary file under any name
            // fails here.
            EXPECT_THAT(EntryNames(dir.path()), ElementsAre("LUM-COD"));
        }
    }
}

// The directory is synced after the rename, so this error comes too late to keep the old file. A
// caller must not take every FileError to mean that nothing was saved; DirectoryNotSynced is the
// exception.
TEST(AtomicFile, AFailedDirectorySyncIsReportedWithTheNewFileInPlace)
{
    for (const Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        ScratchDir dir;
        const fs::path path = dir / "EPR-COD";
        WriteBytes(path, kOld, fs::perms(0600));
        FailingFileCalls calls;
        calls.failAt(Call::SyncDirectory, EIO);

        const FileError error = CaughtFileError([&] { Replace(form, path, kNew, calls); });
        EXPECT_EQ(error.kind(), Kind::DirectoryNotSynced);
        // The message itself has to tell the user that the file is saved, right after its quoted
        // path.
        EXPECT_THAT(error.what(), HasSubstr(Quoted(path.string()) + " ist gespeichert"));
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_EQ(ModeOf(path), fs::perms(0600));
        EXPECT_THAT(EntryNames(dir.path()), ElementsAre("EPR-COD"));
    }
}

TEST(AtomicFile, ASaveGoesThroughWithoutLocksOrAnIdentityFromTheOpenFile)
{
    // A file system without flock; the open file's status not to be had after the rename.
    struct Case {
        const char* name;
        Call call;
        int error;
    };
    const Case cases[] = {
        {"directory cannot be opened for its lock", Call::Open, EACCES},
        {"no locks at all", Call::Lock, ENOLCK},
        {"open file cannot be examined", Call::Fstat, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path path = dir / "LUM-COD";
        WriteBytes(path, kOld, fs::perms(0644));
        FailingFileCalls calls;
        // Every call of the kind fails, not just one, so no later attempt can succeed and the save
        // has to manage without it.
        calls.failAlways(c.call, c.error);
        const FileIdentity written = ReplaceFileAtomically(path.string(), kNew, calls);
        EXPECT_EQ(ReadBytes(path), kNew);
        // The returned identity must match the file now at the path even when Fstat on the open
        // file fails; a wrong one would make the next comparison report an outside change.
        EXPECT_EQ(written, CurrentFileIdentity(path.string()));
        EXPECT_THAT(EntryNames(dir.path()), ElementsAre("LUM-COD"));
    }
}

TEST(AtomicFile, TheNewFileKeepsThePermissionBitsOfTheOldOne)
{
    for (const Form form : kForms) {
        // 0664 shows that the bits are set explicitly: under a umask of 022, creation alone would
        // leave 0664 & ~022 = 0644.
        for (const int mode : {0600, 0640, 0644, 0664}) {
            SCOPED_TRACE(::testing::Message() << NameOf(form) << " " << std::oct << mode);
            ScratchDir dir;
            const fs::path path = dir / "EPR-COD";
            WriteBytes(path, kOld, fs::perms(mode));
            Replace(form, path, kNew, SystemFileCalls());
            EXPECT_EQ(ReadBytes(path), kNew);
            EXPECT_EQ(ModeOf(path), fs::perms(mode));
        }
    }
}

// Without an old file there are no bits to keep, so the mode is that of an ordinary new file: 0666
// & ~022 = 0644, 0666 & ~077 = 0600, 0666 & ~002 = 0664.
TEST(AtomicFile, ANewFileGetsTheModeTheUmaskLeaves)
{
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        SCOPED_TRACE(::testing::Message() << std::oct << mask);
        const ScopedUmask umask(mask);
        const auto expected = fs::perms(0666 & ~mask);
        ScratchDir dir;
        for (const Form form : kForms) {
            // One name per form, so that each finds no file at its path; a shared name would make
            // the second form a replacement that keeps the old bits.
            const fs::path path = dir / NameOf(form);
            Replace(form, path, kNew, SystemFileCalls());
            EXPECT_EQ(ModeOf(path), expected) << NameOf(form);
        }
        ASSERT_TRUE(CreateFileAtomically((dir / "created").string(), kNew));
        EXPECT_EQ(ModeOf(dir / "created"), expected);
    }
}

TEST(AtomicFile, AWriterDroppedWithoutCommitLeavesTheOldFile)
{
    ScratchDir dir;
    const fs::path path = dir / "EPR-COD";
    WriteBytes(path, kOld, fs::perms(0640));
    {
        // The inner scope ends the writer's life without a commit, so its destructor has to remove
        // the temporary file.
        AtomicFileWriter writer(path.string());
        writer.write(kNew);
        EXPECT_EQ(EntryNames(dir.path()).size(), 2u) << "the temporary file beside the old one";
    }
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(ModeOf(path), fs::perms(0640));
    EXPECT_THAT(EntryNames(dir.path()), ElementsAre("EPR-COD"));

    AtomicFileWriter discarded(path.string());
    discarded.write(kNew);
    discarded.discard();
    EXPECT_THAT(EntryNames(dir.path()), ElementsAre("EPR-COD"));
    // Committing after a discard is a programming error and so a std::logic_error; the old file
    // stays as it was.
    EXPECT_THROW(discarded.commit(), std::logic_error);
    EXPECT_EQ(ReadBytes(path), kOld);
}

TEST(AtomicFile, TheLastLookComesAfterTheSyncRightBeforeTheRename)
{
    ScratchDir dir;
    const fs::path path = dir / "LUM-COD";
    WriteBytes(path, kOld, fs::perms(0644));
    const auto before = CurrentFileIdentity(path.string());
    FailingFileCalls calls;
    std::optional<FileIdentity> seen;
    // Kept as a count and not as an iterator, because the recorded list goes on growing after the
    // callback and growth can invalidate iterators.
    std::size_t callsBeforeTheAnswer = 0;
    const auto written = ReplaceFileIfUnchanged(
        path.string(), kNew,
        [&](const std::optional<FileIdentity>& now) {
            seen = now;
            callsBeforeTheAnswer = calls.made().size();
            return true;
        },
        calls);

    EXPECT_EQ(seen, before);
    const std::vector<Call>& made = calls.made();
    // Guards the dereference of lookedAt below: at least one call must have followed the answer.
    ASSERT_GT(made.size(), callsBeforeTheAnswer);
    // The first call after the answer. Had 9 calls been made when the callback ran, made[8] would
    // have to be the Stat and made[9] the Rename.
    const auto lookedAt = made.begin() + static_cast<std::ptrdiff_t>(callsBeforeTheAnswer);
    EXPECT_EQ(*(lookedAt - 1), Call::Stat) << "the look";
    EXPECT_EQ(*lookedAt, Call::Rename) << "nothing between the look and the rename";
    // The search ends before lookedAt and returns it when no Sync is found, so inequality means
    // that a sync came earlier.
    EXPECT_NE(std::find(made.begin(), lookedAt, Call::Sync), lookedAt) << "synced before the look";
    EXPECT_EQ(written, CurrentFileIdentity(path.string())) << "the identity of the file now in place";
}

// A refusal by the callback is an ordinary outcome: it gives an empty result, not an exception,
// and the temporary file is removed.
TEST(AtomicFile, AReplacementRefusedAtTheLastLookLeavesTheFileUntouched)
{
    ScratchDir dir;
    const fs::path path = dir / "LUM-COD";
    WriteBytes(path, kOld, fs::perms(0644));
    const auto written = ReplaceFileIfUnchanged(path.string(), kNew, [](const auto&) { return false; });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_THAT(EntryNames(dir.path()), ElementsAre("LUM-COD"));
}

// An existing file makes creation return false instead of throwing. The last step is a link, which
// fails with EEXIST when the name is taken, where a rename would replace the file.
TEST(AtomicFile, CreatingNeverReplacesAFile)
{
    struct Case {
        const char* name;
        bool existing;
        std::optional<Call> failing; // with EEXIST: a file appeared while we wrote
        int error;
        bool created;
    };
    const Case cases[] = {
        {"no file there", false, {}, 0, true},
        {"a file there", true, {}, 0, false},
        {"a file appeared meanwhile", false, Call::Link, EEXIST, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path path = dir / "LUM-COD";
        if (c.existing)
            WriteBytes(path, kOld, fs::perms(0444));
        FailingFileCalls calls;
        if (c.failing)
            calls.failAt(*c.failing, c.error);
        EXPECT_EQ(CreateFileAtomically(path.string(), kNew, calls), c.created);
        // In the third case only the Link call claims that a file exists; the directory really
        // holds none, so there is nothing to read.
        if (c.created || c.existing) {
            EXPECT_EQ(ReadBytes(path), c.created ? kNew : kOld);
        }
        EXPECT_EQ(EntryNames(dir.path()),
                  c.existing || c.created ? std::vector<std::string>{"LUM-COD"} : std::vector<std::string>{});
    }
}

TEST(AtomicFile, AFailedCreationLeavesNoFile)
{
    struct Case {
        const char* name;
        Call call;
        int error;
        Kind kind;
    };
    // EPERM from Link is an error, unlike the EEXIST above, which only means that another file
    // came first.
    const Case cases[] = {
        {"name cannot be examined", Call::Stat, EACCES, Kind::NotReadable},
        {"read-only file system", Call::MakeTemporary, EROFS, Kind::ReadOnly},
        {"disk full", Call::Write, ENOSPC, Kind::DiskFull},
        {"I/O error on fsync", Call::Sync, EIO, Kind::WriteFailed},
        {"link refused", Call::Link, EPERM, Kind::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path path = dir / "LUM-COD";
        FailingFileCalls calls;
        calls.failAt(c.call, c.error);
        const FileError error = CaughtFileError([&] { CreateFileAtomically(path.string(), kNew, calls); });
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.file(), path.string());
        EXPECT_TRUE(EntryNames(dir.path()).empty());
    }
}

// The cleaner must tell a leftover from a file still being written, though both lie beside the
// same target.
TEST(AtomicFile, TheCleanerLeavesTheTemporaryFileOfALiveWriter)
{
    ScratchDir dir;
    const fs::path path = dir / "EPR-COD";
    WriteBytes(path, kOld, fs::perms(0644));
    WriteBytes(dir / ".EPR-COD.tmp-Dead01", kOld, fs::perms(0600)); // of a killed writer
    AtomicFileWriter writer(path.string());
    writer.write(kNew);
    // Runs between write and commit, while the directory holds three entries: the target, the
    // leftover and the live writer's file.
    RemoveAbandonedTemporaryFiles(path.string());
    EXPECT_EQ(EntryNames(dir.path()).size(), 2u) << "the live writer's file stays, the dead one goes";
    // The commit still needs its temporary file, so it would fail had the cleaner taken it.
    writer.commit();
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_THAT(EntryNames(dir.path()), ElementsAre("EPR-COD"));
}

} // namespace
} // namespace lum::test
