// Another program edits the workbook while we save ours, again and again.
#include "tables/workbook_store.hpp"

#include "store_test_support.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lum::test {
namespace {

constexpr int kOutsideEdits = 100;

// Shared between our process and the other program, which is a forked child.
struct Shared {
    static_assert(std::atomic<unsigned>::is_always_lock_free);
    std::atomic<unsigned> renames{0};     // our saves that have replaced the file
    std::atomic<unsigned> checkedSave{0}; // the number of the save whose last look at the file has begun
    std::atomic<bool> outsideDone{false};
    // Seen around the moment each outside edit lands in the file.
    struct Landing {
        unsigned renamesBefore = 0;
        unsigned checkedAfter = 0;
    } landings[kOutsideEdits];
};

// Our save's system calls, marking where its last look at the file begins and where its
// rename has ended. An outside edit can only be lost between the two. The last look is
// the first look at the workbook after the temporary file has been synced; the looks
// before (for its permission bits, for outside changes) do not open the window.
class WindowMarkingCalls : public FileCalls {
public:
    WindowMarkingCalls(Shared& shared, std::string workbook) : shared_(shared), workbook_(std::move(workbook)) {}
    int sync(int fd) const override
    {
        synced_ = true;
        return FileCalls::sync(fd);
    }
    int stat(const std::string& path, struct stat& status) const override
    {
        if (path == workbook_ && synced_)
            shared_.checkedSave.store(shared_.renames.load() + 1);
        return FileCalls::stat(path, status);
    }
    int rename(const std::string& from, const std::string& to) const override
    {
        const int result = FileCalls::rename(from, to);
        if (result == 0)
            shared_.renames.fetch_add(1);
        synced_ = false;
        return result;
    }
    int unlink(const std::string& path) const override
    {
        synced_ = false; // an attempt given up
        return FileCalls::unlink(path);
    }

private:
    Shared& shared_;
    std::string workbook_;
    mutable bool synced_ = false;
};

std::string OutsideMark(int edit) { return "o" + std::to_string(edit); }

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            _exit(4);
        done += static_cast<std::size_t>(n);
    }
}

// The other program: a plain editor that knows nothing of us. Before each edit it waits
// for one of our saves, then reads the file, changes one cell of its own and writes the
// file back, by rename or over the old bytes in place.
[[noreturn]] void EditOutside(const std::filesystem::path& path, bool inPlace, Shared& shared, int savesDone)
{
    try {
        const auto temporary = path.parent_path() / "outside-editor.tmp";
        for (int edit = 0; edit < kOutsideEdits; ++edit) {
            std::uint8_t drained[65536];
            if (::read(savesDone, drained, sizeof drained) <= 0)
                _exit(5);
            WorkbookDocument document = WorkbookDocument::fromBytes(FileBytes(path), path.string());
            const CharacterTable sheet(document, "L", path.string());
            document.setText(sheet.sheetIndex(), CharacterTable::rowOf(static_cast<std::size_t>(edit)),
                             *sheet.columnOf("01"), OutsideMark(edit));
            const std::vector<std::uint8_t> bytes = document.toBytes();
            Shared::Landing& landing = shared.landings[edit];
            if (inPlace) {
                landing.renamesBefore = shared.renames.load();
                const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
                if (fd < 0)
                    _exit(6);
                WriteAll(fd, bytes);
                if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
                    _exit(7);
                ::close(fd);
                landing.checkedAfter = shared.checkedSave.load();
            } else {
                WriteBytes(temporary, bytes);
                landing.renamesBefore = shared.renames.load();
                if (::rename(temporary.c_str(), path.c_str()) != 0)
                    _exit(8);
                landing.checkedAfter = shared.checkedSave.load();
            }
        }
        shared.outsideDone.store(true);
        _exit(0);
    } catch (...) {}
    _exit(3);
}

TEST(WorkbookTwoWriters, OutsideEditsAreLostOnlyInsideTheRenameWindow)
{
    for (const bool inPlace : {false, true}) {
        const std::string how = inPlace ? "in_place" : "by_rename";
        SCOPED_TRACE(how);
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        Shared& shared = *new (memory) Shared;
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[1]);
            EditOutside(path, inPlace, shared, pipeFds[0]);
        }
        ::close(pipeFds[0]);
        ASSERT_EQ(::fcntl(pipeFds[1], F_SETFL, O_NONBLOCK), 0);   // the child drains what it finds
        const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN); // the child may be gone already

        // Opened after the fork: the child must not inherit our store.
        WindowMarkingCalls calls(shared, path.string());
        auto store = WorkbookStore::open(path.string());
        store->setFileCalls(calls);
        int saves = 0;
        int refused = 0;
        for (unsigned round = 0; !shared.outsideDone.load(); ++round) {
            store->writeField("K", round % 256, "02", "p" + std::to_string(round));
            try {
                store->save();
                ++saves;
                const char done = 's';
                (void)!::write(pipeFds[1], &done, 1);
            } catch (const WorkbookError&) {
                ++refused; // caught the other program halfway through writing; tried again next round
            }
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                break;
            }
        }
        ::close(pipeFds[1]);
        std::signal(SIGPIPE, oldPipeAction);
        int status = 0;
        ::waitpid(child, &status, 0);
        store->save();
        EXPECT_FALSE(store->hasPendingWrites());

        int kept = 0;
        int lostInsideTheWindow = 0;
        for (int edit = 0; edit < kOutsideEdits; ++edit) {
            const Shared::Landing& landing = shared.landings[edit];
            if (FieldOnDisk(path, "L", static_cast<std::size_t>(edit), "01").text == OutsideMark(edit)) {
                ++kept;
                continue;
            }
            // Lost: then one of our saves had begun its last look before the edit had
            // landed and had not yet renamed when the edit began to land.
            EXPECT_GT(landing.checkedAfter, landing.renamesBefore) << "edit " << edit << " lost outside the window";
            ++lostInsideTheWindow;
        }
        const std::string figure =
            std::to_string(kept) + " of " + std::to_string(kOutsideEdits) + " outside edits kept";
        RecordProperty("outside_edits_kept_" + how, figure);
        std::cout << how << ": " << figure << ", " << lostInsideTheWindow << " lost inside the rename window; " << saves
                  << " saves of ours, " << refused << " refused meanwhile\n";
        ::munmap(memory, sizeof(Shared));
    }
}

} // namespace
} // namespace lum::test
