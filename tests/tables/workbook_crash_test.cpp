#include "tables/workbook_store.hpp"

#include "store_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lum::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// A child saves two contents in turn as fast as it can and reports each finished save
// with one byte on the pipe; it is killed at random moments, most of them in the middle
// of a save, since saving is all it does.
[[noreturn]] void SaveForever(const std::string& path, int savesDone)
{
    try {
        auto store = WorkbookStore::open(path);
        for (unsigned round = 0;; ++round) {
            const char* text = round % 2 == 0 ? "11" : "22";
            store->writeField("K", 0, "00", text);
            store->writeField("Z", 255, "07", text);
            store->save();
            const char done = 's';
            if (::write(savesDone, &done, 1) != 1)
                break;
        }
    } catch (...) {}
    _exit(3);
}

// Blocks until count more bytes have come, or the writer has gone; returns those read.
int ReadSaves(int fd, int count)
{
    int got = 0;
    char buffer[256];
    while (got < count) {
        const ssize_t n =
            ::read(fd, buffer, std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(count - got)));
        if (n <= 0)
            break;
        got += static_cast<int>(n);
    }
    return got;
}

TEST(WorkbookCrashSafety, AKilledSaveLeavesTheOldOrTheNewWorkbook)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const std::string original = FixtureCode(11, 0, 0);
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> savesFirst(1, 3);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(path.string(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Waiting for saves, not for time: on a slow machine the kill comes just as late.
        int saves = ReadSaves(pipeFds[0], savesFirst(random));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        saves += ReadSaves(pipeFds[0], 1 << 30);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
        ASSERT_GE(saves, 1) << "killed before its first save, which proves nothing";

        // Both cells are written by one save, so they agree.
        const std::string k = FieldOnDisk(path, "K", 0, "00").text;
        EXPECT_THAT(k, ::testing::AnyOf("11", "22"));
        EXPECT_EQ(FieldOnDisk(path, "Z", 255, "07").text, k);
        EXPECT_EQ(FieldOnDisk(path, "M", 128, "03").text, FixtureCode(13, 128, 3));
    }

    // Killed saves leave hidden temporary files beside the workbook. Nothing holds them
    // once their saves are dead, so opening the workbook removes them, however young.
    for (const auto& name : OtherFiles(dir.path(), "LUM-COD"))
        EXPECT_EQ(name.rfind(".LUM-COD.tmp-", 0), 0u) << name;
    auto store = WorkbookStore::open(path.string());
    EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), IsEmpty());
    store->writeField("K", 0, "00", "33");
    store->save();
    EXPECT_EQ(DumpWorkbook(path).at("K").at(1).substr(0, 8), "[0,\"33\",");
}

// An open file with an flock on it, as a running save holds its temporary file.
class HeldFile {
public:
    HeldFile(const std::filesystem::path& path, int operation) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ < 0 || ::flock(fd_, operation | LOCK_NB) != 0)
            throw std::runtime_error("cannot lock " + path.string());
    }
    ~HeldFile() { ::close(fd_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    int fd_;
};

void OpenAndDropStore(const std::filesystem::path& path) { WorkbookStore::open(path.string()).reset(); }

TEST(WorkbookCrashSafety, OpeningRemovesTheTemporaryFilesThatNoSaveHolds)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const auto outside = dir / "elsewhere.txt";
    WriteBytes(outside, {'x'});
    const auto plainFile = [&](const std::string& name) { WriteBytes(dir / name, {'t', 'm', 'p'}); };

    plainFile(".LUM-COD.tmp-Ab3xY9"); // left by a killed save a moment ago: removed
    plainFile(".LUM-COD.tmp-Held01"); // the temporary file of a running save
    const HeldFile runningSave(dir / ".LUM-COD.tmp-Held01", LOCK_EX);
    // Kept: the held one, and what is not ours (other names, other kinds of file).
    // clang-format off
    const std::vector<std::string> kept = {
        ".LUM-COD.tmp-Held01",  ".LUM-COD.tmp-abc",      ".LUM-COD.tmp-abcdefg", ".LUM-COD.tmp-ab-c.1",
        "LUM-COD.tmp-Ab3xY9",   ".OTHER.tmp-Ab3xY9",     ".LUM-COD.tmp-Link01",  ".LUM-COD.tmp-Dir001",
        ".LUM-COD.tmp-Fifo01",  "elsewhere.txt"};
    // clang-format on
    for (const char* name :
         {".LUM-COD.tmp-abc", ".LUM-COD.tmp-abcdefg", ".LUM-COD.tmp-ab-c.1", "LUM-COD.tmp-Ab3xY9", ".OTHER.tmp-Ab3xY9"})
        plainFile(name);
    std::filesystem::create_symlink(outside, dir / ".LUM-COD.tmp-Link01");
    std::filesystem::create_directory(dir / ".LUM-COD.tmp-Dir001");
    ASSERT_EQ(::mkfifo((dir / ".LUM-COD.tmp-Fifo01").c_str(), 0600), 0);

    OpenAndDropStore(path);
    EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), UnorderedElementsAreArray(kept));
    EXPECT_EQ(FileBytes(outside), std::vector<std::uint8_t>{'x'});
}

TEST(WorkbookCrashSafety, ATemporaryFileBeingCreatedIsNeverTakenForALeftover)
{
    // A save creates and locks its temporary file while it holds the directory shared;
    // between the two steps its file is not locked yet.
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    WriteBytes(dir / ".LUM-COD.tmp-New001", {});
    {
        const HeldFile creating(dir.path(), LOCK_SH);
        OpenAndDropStore(path);
        EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), ::testing::ElementsAre(".LUM-COD.tmp-New001"));
    }
    // Had its save died there, the next opening finds it unheld and removes it.
    OpenAndDropStore(path);
    EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), IsEmpty());
}

} // namespace
} // namespace lum::test
