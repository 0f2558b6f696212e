// Writes onto things that are not plain files: devices, FIFOs, links, directories; and
// the owner a replaced file keeps.
#include "common/atomic_file.hpp"
#include "replace_forms.hpp"

#include "common/file_error.hpp"
#include "support/failing_file_calls.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace lum::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Call = FailingFileCalls::Call;

// Four bytes fit in an empty pipe, so a test can write this without a reader running and fetch it
// afterwards.
const Bytes kOld = {'a', 'l', 't', '\n'};
// A write of this size into a FIFO or socket blocks until the other end drains it, so a reader has
// to run at the same time. It also takes a reader with a 4096-byte buffer many reads.
const Bytes kNew(100000, 0x4E); // more than a pipe holds at once

// Answers whether the call was recorded at least once; how often and in what order plays no part.
bool Made(const FailingFileCalls& calls, Call call)
{
    return std::find(calls.made().begin(), calls.made().end(), call) != calls.made().end();
}

// Reads a FIFO to its end in a thread of its own, as the program at the other end would.
class FifoReader {
public:
    // The thread starts here and waits in open() until a writer opens the FIFO. It captures this,
    // so the reader must stay where it was built until finish() has joined it.
    explicit FifoReader(const fs::path& fifo)
        : thread_([this, fifo] {
              const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
              std::uint8_t buffer[4096];
              ssize_t n = 0;
              // A FIFO read gives 0 only once the last writer has closed its end, so the loop
              // gathers everything however the writes were split up.
              while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
                  bytes_.insert(bytes_.end(), buffer, buffer + n);
              if (fd >= 0)
                  ::close(fd);
          })
    {}
    // Call this exactly once: joining makes bytes_ complete and free of the other thread, and a
    // thread still joinable when destroyed would end the program.
    Bytes finish()
    {
        thread_.join();
        return bytes_;
    }

private:
    // Must stay declared before thread_. Members are initialised in this order, and the thread may
    // append here as soon as it starts.
    Bytes bytes_;
    std::thread thread_;
};

TEST(OutputTarget, ADeviceOrFifoIsWrittenStraightAndStaysWhatItWas)
{
    // The directory refuses temporary files, as /dev does for a normal user: a write
    // straight into the node needs none.
    for (const Form form : kForms) {
        SCOPED_TRACE(static_cast<int>(form));
        ScratchDir dir;
        const fs::path fifo = dir / "pipe";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        FailingFileCalls calls;
        calls.failAlways(Call::MakeTemporary, EACCES);
        // Has to run before Replace: opening a FIFO for writing waits for a reader, and kNew does
        // not fit without one draining it.
        FifoReader reader(fifo);
        Replace(form, fifo, kNew, calls);
        EXPECT_EQ(reader.finish(), kNew) << "the reader gets every byte, in order";
        // A rename over the path would deliver a regular file under the same name, so the type is
        // checked as well as the bytes.
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_THAT(EntryNames(dir.path()), ElementsAre("pipe"));
        for (const Call never : {Call::MakeTemporary, Call::Rename, Call::ChangeMode, Call::ChangeOwner})
            EXPECT_FALSE(Made(calls, never)) << static_cast<int>(never);

        // A null device made in the scratch directory, where the system lets us.
        const fs::path null = dir / "null";
        // Making a device node usually needs root. Where it is refused, only the device half of
        // this form is left out and the loop goes on to the next form.
        if (::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
            continue;
        Replace(form, null, kNew, calls);
        struct stat status {};
        // Uses lstat so that a link put in the node's place would show as a link and not as what
        // it leads to.
        ASSERT_EQ(::lstat(null.c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "still the device";
        EXPECT_EQ(status.st_rdev, ::makedev(1, 3));
    }
}

// A program listening on a socket in the file system gets the bytes over a connection.
TEST(OutputTarget, ASocketIsConnectedToAndWrittenInto)
{
    for (const Form form : kForms) {
        SCOPED_TRACE(static_cast<int>(form));
        ScratchDir dir;
        const fs::path socketPath = dir / "sock";
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(listening, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // std::string::copy adds no terminator. The zeroed address and the byte held back at the
        // end of sun_path supply it.
        socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Listening before the thread starts lets a connection queue up even if Replace connects
        // before accept4 is reached.
        ASSERT_EQ(::listen(listening, 1), 0);
        Bytes got;
        // Drains the socket while Replace is still writing, since kNew may be more than the socket
        // buffers. It ends when the writer closes the connection and read gives 0.
        std::thread listener([&] {
            const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            std::uint8_t buffer[4096];
            ssize_t n = 0;
            while (connection >= 0 && (n = ::read(connection, buffer, sizeof buffer)) > 0)
                got.insert(got.end(), buffer, buffer + n);
            if (connection >= 0)
                ::close(connection);
        });
        FailingFileCalls calls;
        Replace(form, socketPath, kNew, calls);
        // The thread fills got by reference, so got may be looked at only after this join.
        listener.join();
        ::close(listening);
        EXPECT_EQ(got, kNew);
        EXPECT_TRUE(fs::is_socket(socketPath));
        EXPECT_THAT(EntryNames(dir.path()), ElementsAre("sock"));
        // Renaming a finished file onto the path would replace the socket and cut the listener off
        // from later clients.
        EXPECT_FALSE(Made(calls, Call::Rename));
    }
}

// A link of /proc names no file in its text ("pipe:[…]"), as /dev/stdout leads there:
// the node it leads to is written all the same.
TEST(OutputTarget, ALinkToAnOpenPipeLikeStandardOutputReachesThePipe)
{
    for (const Form form : kForms) {
        SCOPED_TRACE(static_cast<int>(form));
        ScratchDir dir;
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        const fs::path link = dir / "stdout";
        // Opening this /proc entry gives the pipe itself, although the text read from the link is
        // no path that could be opened or replaced.
        fs::create_symlink("/proc/self/fd/" + std::to_string(pipeFds[1]), link);
        Replace(form, link, kOld, SystemFileCalls());
        ::close(pipeFds[1]);
        // Larger than the 4 bytes of kOld, so surplus bytes would show in the comparison.
        Bytes got(16);
        // A failed read gives -1, which is raised to 0 here; cast directly to size_t it would ask
        // for a gigantic vector. The write end is already closed, so an empty pipe gives 0 and
        // does not block.
        got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(pipeFds[0], got.data(), got.size()))));
        ::close(pipeFds[0]);
        EXPECT_EQ(got, kOld);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_THAT(EntryNames(dir.path()), ElementsAre("stdout"));
    }
}

TEST(OutputTarget, AStraightWriteThatFailsSaysHowFarItGot)
{
    struct Case {
        const char* name;
        Call call;
        int error;
        FileError::Kind kind;
    };
    // The kind depends on the error and on the step it hits: a failing write gives DiskFull for
    // ENOSPC but WriteFailed for EIO, and a refused open gives ReadOnly.
    const Case cases[] = {
        {"the device is full", Call::Write, ENOSPC, FileError::Kind::DiskFull},
        {"an I/O error", Call::Write, EIO, FileError::Kind::WriteFailed},
        {"the node refuses to be opened", Call::Open, EACCES, FileError::Kind::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path fifo = dir / "pipe";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        FailingFileCalls calls;
        calls.failAlways(c.call, c.error);
        // Opened by us for reading too, so that a refused open leaves no reader waiting.
        const int keepOpen = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(keepOpen, 0);
        // No reading thread is needed here: keepOpen counts as the FIFO's reader, so an open for
        // writing does not wait, and kOld fits in the pipe.
        const FileError error = CaughtFileError([&] { ReplaceFileAtomically(fifo.string(), kOld, calls); });
        ::close(keepOpen);
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.errorNumber(), c.error);
        EXPECT_THAT(error.what(), HasSubstr("„" + fifo.string() + "“"));
        // The message may not claim the target is "unverändert" (unchanged): bytes sent straight
        // into a node cannot be taken back.
        EXPECT_THAT(error.what(), ::testing::Not(HasSubstr("unverändert")));
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
}

// The reader of a pipe has gone: the write fails with a message, and the signal the
// system sends for it does not end the program.
TEST(OutputTarget, AReaderThatWentAwayIsAFailedWriteNotTheEndOfTheProgram)
{
    ScratchDir dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    ::close(pipeFds[0]);
    const fs::path link = dir / "pipe";
    fs::create_symlink("/proc/self/fd/" + std::to_string(pipeFds[1]), link);
    // With the read end closed beforehand, the first write fails with EPIPE and raises SIGPIPE,
    // whose default action would kill the test program.
    const FileError error = CaughtFileError([&] { ReplaceFileAtomically(link.string(), kOld); });
    ::close(pipeFds[1]);
    EXPECT_EQ(error.errorNumber(), EPIPE);
    EXPECT_EQ(error.kind(), FileError::Kind::WriteFailed);
    // A SIGPIPE that was blocked during the write but not consumed would still be pending here and
    // strike once it is unblocked.
    sigset_t pending;
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_EQ(::sigismember(&pending, SIGPIPE), 0) << "no signal left over for later";
}

TEST(OutputTarget, ALinkIsFollowedAndTheFileItNamesReplacedInItsOwnDirectory)
{
    struct Case {
        const char* name;
        // False for a link that leads nowhere yet: no file is laid down first, and there are no
        // permissions to keep.
        bool targetExists;
        // Lays out the links in dir; returns the path written and the file it leads to.
        std::function<std::pair<fs::path, fs::path>(const fs::path& dir)> layOut;
    };
    const Case cases[] = {
        {"relative link beside its file", true,
         [](const fs::path& dir) {
             fs::create_symlink("real.h", dir / "link.h");
             return std::pair{dir / "link.h", dir / "real.h"};
         }},
        {"absolute link into another directory", true,
         [](const fs::path& dir) {
             fs::create_directory(dir / "elsewhere");
             fs::create_symlink(dir / "elsewhere" / "real.h", dir / "link.h");
             return std::pair{dir / "link.h", dir / "elsewhere" / "real.h"};
         }},
        {"link to a link in a subdirectory", true,
         [](const fs::path& dir) {
             fs::create_directory(dir / "sub");
             // A relative link counts from the directory it lies in, so this one means sub/real.h.
             // Resolving it against the scratch directory would create a real.h in the wrong
             // place.
             fs::create_symlink("real.h", dir / "sub" / "inner.h");
             fs::create_symlink("sub/inner.h", dir / "link.h");
             return std::pair{dir / "link.h", dir / "sub" / "real.h"};
         }},
        {"dangling link", false,
         [](const fs::path& dir) {
             // Writing through the link has to create new.h while the link stays as it is.
             fs::create_symlink("new.h", dir / "link.h");
             return std::pair{dir / "link.h", dir / "new.h"};
         }},
    };
    for (const Form form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(form)) + ": " + c.name);
            ScratchDir dir;
            const auto [written, target] = c.layOut(dir.path());
            // 0604 is a mode that no usual umask produces, so finding it afterwards shows it was
            // carried over from the old file.
            if (c.targetExists)
                WriteBytes(target, kOld, fs::perms(0604));
            // Taken before the write, to show that the link still has the same text and was not
            // made anew with a resolved path.
            const fs::path linkText = fs::read_symlink(written);

            Replace(form, written, kNew, SystemFileCalls());
            EXPECT_TRUE(fs::is_symlink(written));
            EXPECT_EQ(fs::read_symlink(written), linkText);
            EXPECT_EQ(ReadBytes(target), kNew);
            if (c.targetExists) {
                EXPECT_EQ(fs::status(target).permissions(), fs::perms(0604));
            }
            for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
    }
}

TEST(OutputTarget, ADirectoryOrALinkLoopIsRefusedWithNothingWritten)
{
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> layOut;
        // The errno expected in the FileError; says is a part of its message, which differs
        // between a directory and a loop.
        int error;
        const char* says;
    };
    const Case cases[] = {
        {"a directory",
         [](const fs::path& dir) {
             fs::create_directory(dir / "out");
             return dir / "out";
         },
         EISDIR, "kann nicht gespeichert werden: an ihrer Stelle steht ein Verzeichnis."},
        {"a link to a directory",
         [](const fs::path& dir) {
             fs::create_directory(dir / "out");
             fs::create_symlink("out", dir / "link");
             return dir / "link";
         },
         EISDIR, "an ihrer Stelle steht ein Verzeichnis."},
        {"links that lead round in a circle",
         [](const fs::path& dir) {
             // a leads to b and b back to a, so resolving either one never reaches a file and the
             // system answers ELOOP.
             fs::create_symlink("b", dir / "a");
             fs::create_symlink("a", dir / "b");
             return dir / "a";
         },
         ELOOP, "kann nicht gelesen werden"},
    };
    for (const Form form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(form)) + ": " + c.name);
            ScratchDir dir;
            const fs::path path = c.layOut(dir.path());
            // The same names before and after mean that the refused write left no temporary file
            // beside the target.
            const auto before = EntryNames(dir.path());
            const FileError error = CaughtFileError([&] { Replace(form, path, kNew, SystemFileCalls()); });
            EXPECT_EQ(error.errorNumber(), c.error);
            EXPECT_THAT(error.what(), HasSubstr(c.says));
            EXPECT_EQ(EntryNames(dir.path()), before);
        }
    }
}

// The system's calls, with the target looking as if it belonged to someone else and the
// changes of owner only noted (and refused where the case says so).
class ForeignOwnerCalls : public FailingFileCalls {
public:
    // The first refusals requests to change the owner fail and later ones succeed; 0 allows them
    // all.
    ForeignOwnerCalls(std::string target, uid_t user, gid_t group, int refusals)
        : target_(std::move(target)), user_(user), group_(group), refusals_(refusals)
    {}
    // Only a successful stat of exactly the target's path string gets the made-up owner; other
    // paths, and the same file spelled differently, show the real one.
    int stat(const std::string& path, struct stat& status) const override
    {
        const int result = FailingFileCalls::stat(path, status);
        if (result == 0 && path == target_) {
            status.st_uid = user_;
            status.st_gid = group_;
        }
        return result;
    }
    int changeOwner(int fd, uid_t user, gid_t group) const override
    {
        // Passes on our own ids in place of the requested ones, which an ordinary user could not
        // give a file. The requested pair is kept in asked.
        FailingFileCalls::changeOwner(fd, ::geteuid(), ::getegid()); // noted in made(), changes nothing
        asked.emplace_back(user, group);
        // The current request is already in asked. With refusals 1, the first gives 1 <= 1 and
        // fails, the second 2 <= 1 and succeeds.
        if (static_cast<int>(asked.size()) <= refusals_) {
            errno = EPERM;
            return -1;
        }
        return 0;
    }
    // Mutable because the overrides are const; holds the requested pairs in order, refused ones
    // included.
    mutable std::vector<std::pair<uid_t, gid_t>> asked;

private:
    std::string target_;
    uid_t user_;
    gid_t group_;
    int refusals_;
};

TEST(AtomicFileOwner, AReplacedFileKeepsItsOwnerAndGroupWhereThatIsAllowed)
{
    const uid_t me = ::geteuid();
    const gid_t myGroup = ::getegid();
    // Merely different from our own ids; no such user needs to exist, since the ids never reach
    // the file system.
    const uid_t other = me + 1000;
    const gid_t otherGroup = myGroup + 1000;
    // To chown, -1 means leave this id alone, so a pair with it changes only the group.
    const auto keepOwner = static_cast<uid_t>(-1);
    struct Case {
        const char* name;
        uid_t user;
        gid_t group;
        int refusals;
        std::vector<std::pair<uid_t, gid_t>> asked;
    };
    // The expected pattern is to ask for owner and group together, then after a refusal for the
    // group alone. If both are ours nothing is asked, and if the group is ours already there is no
    // second request, as in the last case.
    const Case cases[] = {
        {"ours already", me, myGroup, 0, {}},
        {"another owner, allowed", other, otherGroup, 0, {{other, otherGroup}}},
        {"owner refused, group allowed", other, otherGroup, 1, {{other, otherGroup}, {keepOwner, otherGroup}}},
        {"nothing allowed", other, otherGroup, 2, {{other, otherGroup}, {keepOwner, otherGroup}}},
        {"only our group refused", me, otherGroup, 2, {{me, otherGroup}, {keepOwner, otherGroup}}},
        {"another owner in our group, refused", other, myGroup, 1, {{other, myGroup}}},
    };
    for (const Form form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(form)) + ": " + c.name);
            ScratchDir dir;
            const fs::path path = dir / "LUM-COD";
            WriteBytes(path, kOld, fs::perms(0664));
            // Needs the same string that Replace passes on, or the made-up owner would not be
            // applied.
            const ForeignOwnerCalls calls(path.string(), c.user, c.group, c.refusals);
            Replace(form, path, kNew, calls);
            EXPECT_EQ(calls.asked, c.asked);
            EXPECT_EQ(ReadBytes(path), kNew) << "saved whatever the owner";
            EXPECT_EQ(fs::status(path).permissions(), fs::perms(0664));
            const auto& made = calls.made();
            const auto owner = std::find(made.begin(), made.end(), Call::ChangeOwner);
            // Where nothing had to be asked, no change of owner is recorded and there is no order
            // to check.
            if (owner != made.end()) {
                EXPECT_LT(owner - made.begin(), std::find(made.begin(), made.end(), Call::ChangeMode) - made.begin())
                    << "the owner before the mode, which a change of owner may clear";
            }
        }
    }
}

} // namespace
} // namespace lum::test
