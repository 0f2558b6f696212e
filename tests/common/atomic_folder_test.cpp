/*
 * Runs WriteFolderAtomically against real scratch directories and checks the folder it leaves,
 * both for a new target and for one that already holds an earlier output. The old contents "alt"
 * and the new ones "neu" and "12" tell which version stands on disk. Refusals are checked through
 * the exception type and the untouched files, and failures are injected by handing the call a
 * FileCalls object whose chosen step fails. Entry listings of the scratch directory reveal
 * leftover temporary folders.
 */
#include "common/atomic_folder.hpp"

#include "common/file_error.hpp"
#include "common/lum_error.hpp"
#include "support/failing_file_calls.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lum::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Call = FailingFileCalls::Call;

// The order here is deliberately not the name order that the listings below expect. The failure
// cases count calls per file, so the number of entries matters to them.
const std::vector<FolderFile> kFiles = {{"sketch.ino", {'n', 'e', 'u'}}, {"daten.h", {'1', '2'}}};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are on disk before a test reads them.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// An earlier output in place: the same names with other contents.
void PlaceEarlierOutput(const fs::path& folder)
{
    fs::create_directory(folder);
    WriteText(folder / "sketch.ino", "alt");
    WriteText(folder / "daten.h", "alt");
}

TEST(AtomicFolderTest, WritesANewFolderOrReplacesAnEarlierOutputWithNothingLeftBeside)
{
    // The folder named with a trailing slash is the same folder.
    for (const char* spelling : {"modul", "modul/", "modul//"})
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(spelling) + (earlier ? ", replacing" : ", new"));
            ScratchDir dir;
            if (earlier)
                PlaceEarlierOutput(dir / "modul");
            WriteFolderAtomically((dir.path() / spelling).string(), kFiles);
            // ElementsAre compares in sequence and in full, so a leftover temporary folder would
            // fail here just as a missing "modul" would.
            EXPECT_THAT(EntryNames(dir.path()), ElementsAre("modul"));
            EXPECT_THAT(EntryNames(dir / "modul"), ElementsAre("daten.h", "sketch.ino"));
            EXPECT_EQ(ReadText(dir / "modul" / "sketch.ino"), "neu");
            EXPECT_EQ(ReadText(dir / "modul" / "daten.h"), "12");
        }
}

TEST(AtomicFolderTest, AFolderWithOtherFilesOrAFileAtTheTargetIsLeftAlone)
{
    ScratchDir dir;
    PlaceEarlierOutput(dir / "modul");
    // One name that is not in kFiles is enough for the refusal, although both other files could be
    // replaced.
    WriteText(dir / "modul" / "notizen.txt", "meins");
    try {
        WriteFolderAtomically((dir / "modul").string(), kFiles);
        // FAIL returns from the test without throwing, so the handler below cannot mistake it for
        // the expected error.
        FAIL() << "a folder holding the user's file was replaced";
    } catch (const LumError& error) {
        EXPECT_THAT(error.what(), HasSubstr("„notizen.txt“"));
    }
    EXPECT_EQ(ReadText(dir / "modul" / "notizen.txt"), "meins");
    EXPECT_EQ(ReadText(dir / "modul" / "sketch.ino"), "alt");

    WriteText(dir / "datei", "text");
    try {
        WriteFolderAtomically((dir / "datei").string(), kFiles);
        FAIL() << "a file was taken for a folder";
    } catch (const FileError& error) {
        // The kind is checked as well as the type, since a FileError from a failed write would
        // otherwise pass too.
        EXPECT_EQ(error.kind(), FileError::Kind::NotAFile);
    }
    EXPECT_THAT(EntryNames(dir.path()), ElementsAre("datei", "modul"));
}

// The swap that puts a folder in place of an earlier output, refused.
class RefusedExchange : public FailingFileCalls {
public:
    bool refuse = false;
    // Fails the way a system call does, with -1 and errno set, so the caller can build its error
    // from the cause. While refuse is false the call goes straight to FileCalls and really swaps.
    int exchange(const std::string& first, const std::string& second) const override
    {
        if (!refuse)
            return FileCalls::exchange(first, second);
        errno = EXDEV;
        return -1;
    }
};

// A failure at any step leaves the target as it was and no temporary folder behind.
TEST(AtomicFolderTest, AFailedWriteLeavesTheTargetAsItWas)
{
    struct Case {
        const char* name;
        Call call;
        int use;
    };
    // The last number says which use of the call fails, counted from 1. With two files in kFiles
    // the third rename is the one that places the folder, so adding a file there would shift that
    // count.
    const Case cases[] = {
        {"second file's bytes", Call::Write, 2},
        {"second file's sync", Call::Sync, 2},
        {"folder put in place", Call::Rename, 3},
    };
    for (const Case& failure : cases)
        for (const bool earlier : {false, true}) {
            ScratchDir dir;
            if (earlier)
                PlaceEarlierOutput(dir / "modul");
            RefusedExchange calls;
            // An earlier output is replaced by an exchange and not by a plain rename, so the last
            // step has to be made to fail through the other call in that case.
            if (earlier && failure.call == Call::Rename)
                calls.refuse = true;
            else
                calls.failAt(failure.call, ENOSPC, failure.use);
            EXPECT_THROW(WriteFolderAtomically((dir / "modul").string(), kFiles, calls), FileError) << failure.name;
            if (earlier) {
                EXPECT_THAT(EntryNames(dir.path()), ElementsAre("modul")) << failure.name;
                EXPECT_EQ(ReadText(dir / "modul" / "sketch.ino"), "alt") << failure.name;
            } else {
                // An empty ElementsAre matches just an empty listing, so neither the target nor a
                // temporary folder may exist.
                EXPECT_THAT(EntryNames(dir.path()), ElementsAre()) << failure.name;
            }
        }
}

} // namespace
} // namespace lum::test
