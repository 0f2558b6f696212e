// Two LUM writers save the same workbook at the same moment, again and again: the second
// starts while the first is between its last look at the file and its rename.
#include "tables/workbook_store.hpp"

#include "common/writer_lock.hpp"
#include "store_test_support.hpp"
#include "support/failing_file_calls.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lum::test {
namespace {

constexpr int kRounds = 1000;
constexpr int kRecords = 256;

// Each round's edit has a cell of its own: a lost one cannot come back, so one look at
// the file at the end counts them all.
std::size_t RecordOf(int round) { return static_cast<std::size_t>(round % kRecords); }
std::string FieldOf(int round) { return "0" + std::to_string(round / kRecords); }

// The messages between the two writers, one byte each.
constexpr char kGo = 'g'; // first writer to second: start your save now
constexpr char kQuit = 'q';
constexpr char kWaiting = 'w'; // second to first: I wait for the lock
constexpr char kSaved = 's';   // second to first: my save of this round is on the disk

char ReadMessage(int fd)
{
    char message = 0;
    while (::read(fd, &message, 1) != 1) {
        if (errno != EINTR)
            return 0;
    }
    return message;
}

void Send(int fd, char message) { (void)!::write(fd, &message, 1); }

std::string FirstText(int round) { return "a" + std::to_string(round); }
std::string SecondText(int round) { return "b" + std::to_string(round); }

// The flushes to the disk take real time and prove nothing here. Time stands still: a
// writer waits for the lock as long as it takes, with no timeout to make the loop depend
// on the speed of the machine.
class QuickCalls : public FileCalls {
public:
    int sync(int) const override { return 0; }
    int syncDirectory(const std::string&) const override { return 0; }
    TimePoint now() const override { return {}; }
    void pause(std::chrono::milliseconds) const override { ::sched_yield(); }
};

// The second writer tells the first when it has to wait for the lock.
class SecondWriterCalls : public QuickCalls {
public:
    explicit SecondWriterCalls(int toFirst) : toFirst_(toFirst) {}
    int lock(int fd, int operation) const override
    {
        const int result = QuickCalls::lock(fd, operation);
        if (result != 0 && errno == EWOULDBLOCK && !told_) {
            told_ = true;
            Send(toFirst_, kWaiting);
            errno = EWOULDBLOCK;
        }
        return result;
    }
    void newRound() const { told_ = false; }

private:
    int toFirst_;
    mutable bool told_ = false;
};

// The first writer's rename of the workbook is held up: the second writer starts its
// save, and the rename comes only once that save waits for the lock or has ended.
class FirstWriterCalls : public QuickCalls {
public:
    FirstWriterCalls(std::string workbook, int toSecond, int fromSecond)
        : workbook_(std::move(workbook)), toSecond_(toSecond), fromSecond_(fromSecond)
    {}
    int rename(const std::string& from, const std::string& to) const override
    {
        if (to == workbook_ && !secondStarted_) {
            secondStarted_ = true;
            Send(toSecond_, kGo);
            secondSaved_ = ReadMessage(fromSecond_) == kSaved;
        }
        return QuickCalls::rename(from, to);
    }
    // Waits for the end of the second writer's save of this round.
    bool awaitSecond() const
    {
        // The second writer may say more than once that it waits (each lock it finds
        // held); only its word that it saved ends the round.
        char message = kSaved;
        if (!secondSaved_)
            do
                message = ReadMessage(fromSecond_);
            while (message == kWaiting);
        const bool saved = message == kSaved;
        secondStarted_ = secondSaved_ = false;
        return saved;
    }

private:
    std::string workbook_;
    int toSecond_;
    int fromSecond_;
    mutable bool secondStarted_ = false;
    mutable bool secondSaved_ = false;
};

[[noreturn]] void SecondWriter(const std::string& path, int fromFirst, int toFirst)
{
    try {
        const SecondWriterCalls calls(toFirst);
        auto store = WorkbookStore::open(path, calls);
        for (int round = 0; ReadMessage(fromFirst) == kGo; ++round) {
            calls.newRound();
            store->writeField("L", RecordOf(round), FieldOf(round), SecondText(round));
            store->save();
            Send(toFirst, kSaved);
        }
        _exit(0);
    } catch (const std::exception& error) {
        std::cerr << "second writer: " << error.what() << "\n";
    }
    _exit(3);
}

TEST(WorkbookLumWriters, TwoWritersAtOnceLoseNoEdit)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    int toSecond[2];
    int toFirst[2];
    ASSERT_EQ(::pipe2(toSecond, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(toFirst, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(toSecond[1]);
        ::close(toFirst[0]);
        SecondWriter(path.string(), toSecond[0], toFirst[1]);
    }
    ::close(toSecond[0]);
    ::close(toFirst[1]);
    const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN); // a failed child is gone early

    // Opened after the fork: the child must not inherit our store.
    const FirstWriterCalls calls(path.string(), toSecond[1], toFirst[0]);
    auto store = WorkbookStore::open(path.string(), calls);
    int round = 0;
    for (; round < kRounds; ++round) {
        store->writeField("K", RecordOf(round), FieldOf(round), FirstText(round));
        store->save();
        ASSERT_TRUE(calls.awaitSecond()) << "the second writer failed in round " << round;
    }
    Send(toSecond[1], kQuit);
    ::close(toSecond[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::signal(SIGPIPE, oldPipeAction);
    ::close(toFirst[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const auto bytes = FileBytes(path);
    const auto document = WorkbookDocument::fromBytes(bytes, path.string());
    const CharacterTable first(document, "K", path.string());
    const CharacterTable second(document, "L", path.string());
    int lostEdits = 0;
    for (int edit = 0; edit < round; ++edit) {
        const std::size_t row = CharacterTable::rowOf(RecordOf(edit));
        lostEdits += document.cell(first.sheetIndex(), row, *first.columnOf(FieldOf(edit))).text != FirstText(edit);
        lostEdits += document.cell(second.sheetIndex(), row, *second.columnOf(FieldOf(edit))).text != SecondText(edit);
    }

    const std::string figure = std::to_string(lostEdits) + " lost edits of " + std::to_string(2 * round) + " in "
                               + std::to_string(round) + " rounds";
    RecordProperty("lum_writers", figure);
    std::cout << figure << "\n";
    EXPECT_EQ(lostEdits, 0);
}

TEST(WorkbookLumWriters, AWriterThatCannotGetTheLockInTimeSaysSoAndWritesNothing)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const auto before = FileBytes(path);
    // Another writer holds the lock and does not let go.
    const int other = ::open(WriterLock::lockFileOf(path.string()).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    // A clock of its own for the wait: each pause takes the time it asks for, and no more.
    struct WaitingCalls : FileCalls {
        TimePoint now() const override { return clock; }
        void pause(std::chrono::milliseconds duration) const override
        {
            clock += duration;
            ++pauses;
        }
        mutable TimePoint clock{};
        mutable int pauses = 0;
    } calls;
    auto store = WorkbookStore::open(path.string(), calls);
    store->writeField("K", 3, "02", "7E");
    try {
        store->save();
        ADD_FAILURE() << "saved past the lock";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.kind(), WorkbookError::Kind::Busy);
        EXPECT_NE(std::string(error.what()).find("Ein anderes LUM-Programm speichert sie gerade"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("Die Änderungen bleiben erhalten"), std::string::npos);
    }
    EXPECT_GE(calls.clock - FileCalls::TimePoint{}, kWriterLockPatience);
    EXPECT_LT(calls.clock - FileCalls::TimePoint{}, kWriterLockPatience + std::chrono::seconds(1));
    EXPECT_GT(calls.pauses, 1) << "tried again in between";
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(store->hasPendingWrites());

    // Once the other writer lets go, the same edit is saved.
    ::close(other);
    store->save();
    EXPECT_EQ(FieldOnDisk(path, "K", 3, "02").text, "7E");
}

TEST(WorkbookLumWriters, TheLockFileOfAnotherUserOrNoLocksAtAllDoNotStopASave)
{
    using Call = FailingFileCalls::Call;
    struct Case {
        const char* name;
        Call call;
        int error;
        bool always;
        bool saved;
        bool lockFileThere = false;
    };
    const Case cases[] = {
        // Made by a save under sudo: opened for reading only, which a lock needs no more.
        {"lock file not writable for us", Call::Open, EACCES, false, true, true},
        {"a file system without locks", Call::Lock, ENOLCK, true, true},
        {"a folder that refuses the lock file", Call::Open, EACCES, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        const auto before = FileBytes(path);
        if (c.lockFileThere)
            WriteBytes(WriterLock::lockFileOf(path.string()), {});
        FailingFileCalls calls;
        auto store = WorkbookStore::open(path.string());
        store->setFileCalls(calls);
        store->writeField("K", 9, "04", "5A");
        if (c.always)
            calls.failAlways(c.call, c.error);
        else
            calls.failAt(c.call, c.error);
        if (c.saved) {
            store->save();
            EXPECT_EQ(FieldOnDisk(path, "K", 9, "04").text, "5A");
        } else {
            try {
                store->save();
                ADD_FAILURE() << "saved";
            } catch (const WorkbookError& error) {
                EXPECT_EQ(error.kind(), WorkbookError::Kind::ReadOnly);
                EXPECT_NE(std::string(error.what()).find("schreibgeschützt"), std::string::npos) << error.what();
            }
            EXPECT_EQ(FileBytes(path), before);
            EXPECT_TRUE(store->hasPendingWrites());
        }
        store->setFileCalls(SystemFileCalls());
    }
}

} // namespace
} // namespace lum::test
