// The main window saves a typed record while lum-table imports into the same workbook.
#include "common/writer_lock.hpp"
#include "platform/scroll_bar.hpp"
#include "support/main_window_fixture.hpp"
#include "tables/workbook_store.hpp"

#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lum::test {
namespace {

using WindowAndTool = MainWindowTest;

// Whether the events waiting on the watch tell of an opening of the file of that name.
bool OpenedIn(int watch, const std::string& name)
{
    alignas(inotify_event) char buffer[4096];
    bool opened = false;
    ssize_t length = 0;
    while ((length = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name == event->name)
                opened = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return opened;
}

// The window's rename of the workbook is held up: lum-table is started then, and the
// rename comes once the tool has come to the lock (opened the lock file) or has ended.
class ToolDuringTheRename : public FileCalls {
public:
    ToolDuringTheRename(std::string workbook, std::vector<std::string> command, std::string output)
        : workbook_(std::move(workbook)), tool_(std::move(command)), output_(std::move(output))
    {}
    int rename(const std::string& from, const std::string& to) const override
    {
        if (to == workbook_ && tool == -1)
            startToolAndWaitForItsLock();
        return FileCalls::rename(from, to);
    }
    // The tool's exit status, once it has ended.
    int toolStatus() const
    {
        int status = 0;
        if (tool > 0 && !ended_ && ::waitpid(tool, &status, 0) == tool)
            status_ = status;
        return status_;
    }

    mutable pid_t tool = -1;
    mutable bool cameToTheLock = false;

private:
    void startToolAndWaitForItsLock() const
    {
        // The directory is watched, so that a lock file that is not there yet is seen too.
        const std::filesystem::path lockFile = WriterLock::lockFileOf(workbook_);
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch < 0 || ::inotify_add_watch(watch, lockFile.parent_path().c_str(), IN_OPEN) < 0)
            throw std::runtime_error("no inotify watch on the workbook's directory");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv;
        for (const std::string& argument : tool_)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t child = -1;
        const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            throw std::runtime_error("lum-table not started");
        tool = child;
        // The poll's timeout only sets how often the end of the tool is checked.
        for (int checks = 0; checks < 6000; ++checks) {
            pollfd ready{watch, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0 && OpenedIn(watch, lockFile.filename().string())) {
                cameToTheLock = true;
                break;
            }
            int status = 0;
            if (::waitpid(tool, &status, WNOHANG) == tool) {
                ended_ = true;
                status_ = status;
                break;
            }
        }
        ::close(watch);
    }

    std::string workbook_;
    std::vector<std::string> tool_;
    std::string output_;
    mutable bool ended_ = false;
    mutable int status_ = -1;
};

std::string TextOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WindowAndTool, ARecordTypedInTheWindowAndAToolsImportAreBothKept)
{
    start();
    const std::string lumTable = (BinDir() / "lum-table").string();
    const std::string workbook = workbookPath().string();
    const auto art = scratch_ / "C.txt";
    ASSERT_EQ(RunCommand({lumTable, "export", "--workbook", workbook, "--table", "C", "--format", "text", "--range",
                          "65", "-o", art.string()})
                  .exitCode,
              0);
    find<ScrollBar>("hscBereich").setValue(11);
    typeInto(0, "12");

    const ToolDuringTheRename calls(
        workbook,
        {lumTable, "import", "--workbook", workbook, "--table", "L", "--format", "text", "--force", art.string()},
        (scratch_ / "tool.txt").string());
    const auto store = WorkbookStore::open(workbook);
    store->setFileCalls(calls);
    click(DataArrow::Next); // the typed record is saved
    store->setFileCalls(SystemFileCalls());

    ASSERT_GT(calls.tool, 0) << "the window saved without a rename";
    const int status = calls.toolStatus();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TextOf(scratch_ / "tool.txt");
    EXPECT_TRUE(calls.cameToTheLock) << "the tool saved while the window was renaming";
    EXPECT_TRUE(boxes_.shown().empty());
    const QJsonArray sheets = storedSheets();
    EXPECT_EQ(CodeIn(sheets, "K", 0, 0), "12") << "the window's record";
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(CodeIn(sheets, "L", 65, column), FixtureCode(3, 65, column)) << "the tool's import";
}

} // namespace
} // namespace lum::test
