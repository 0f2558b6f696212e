#include "tables/workbook_store.hpp"

#include "store_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace lum::test {
namespace {

// A child saves two contents in turn as fast as it can; it is killed at random moments,
// most of them in the middle of a save, since saving is all it does.
[[noreturn]] void SaveForever(const std::string& path)
{
    try {
        auto store = WorkbookStore::open(path);
        for (unsigned round = 0;; ++round) {
            const char* text = round % 2 == 0 ? "11" : "22";
            store->writeField("K", 0, "00", text);
            store->writeField("Z", 255, "07", text);
            store->save();
        }
    } catch (...) {
    }
    _exit(3);
}

TEST(WorkbookCrashSafety, AKilledSaveLeavesTheOldOrTheNewWorkbook)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const std::string original = FixtureCode(11, 0, 0);
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMs(1, 60);

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(path.string());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        // Both cells are written by one save, so they agree.
        const std::string k = FieldOnDisk(path, "K", 0, "00").text;
        EXPECT_TRUE(k == original || k == "11" || k == "22") << k;
        EXPECT_EQ(FieldOnDisk(path, "Z", 255, "07").text, k == original ? FixtureCode(26, 255, 7) : k);
        EXPECT_EQ(FieldOnDisk(path, "M", 128, "03").text, FixtureCode(13, 128, 3));
    }

    // Killed saves leave hidden temporary files beside the workbook. Once they are old
    // and no save holds them, opening the workbook removes them.
    const auto leftovers = OtherFiles(dir.path(), "LUM-COD");
    for (const auto& name : leftovers) {
        EXPECT_EQ(name.rfind(".LUM-COD.tmp-", 0), 0u) << name;
        const auto old = std::filesystem::last_write_time(dir / name) - std::chrono::hours(1);
        std::filesystem::last_write_time(dir / name, old);
    }
    auto store = WorkbookStore::open(path.string());
    EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), ::testing::IsEmpty()) << leftovers.size();
    store->writeField("K", 0, "00", "33");
    store->save();
    EXPECT_EQ(DumpWorkbook(path).at("K").at(1).substr(0, 8), "[0,\"33\",");
}

} // namespace
} // namespace lum::test
