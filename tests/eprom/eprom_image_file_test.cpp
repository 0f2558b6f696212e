/*
 * Writes EPROM images into a scratch directory and checks what stands under the target name after
 * a complete, aborted or failed run. A run fills the writer with bytes, and the target changes
 * only with commit; a writer destroyed without it leaves the old image. Nearly every test ends by
 * listing the directory, so a forgotten temporary file shows up as an extra name. Failures are
 * provoked by a short table, a bad target, injected file call errors or a file size limit.
 */
#include "eprom/eprom_error.hpp"
#include "eprom/eprom_image_writer.hpp"
#include "eprom/eprom_run.hpp"
#include "eprom/replacing_file.hpp"
#include "fake_record_source.hpp"
#include "support/failing_file_calls.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum {
namespace {

namespace fs = std::filesystem;
using test::EntryNames;
using test::FailingFileCalls;
using test::FakeRecordSource;
using test::RuleImage;
using test::ScratchDir;

// A file that cannot be opened gives an empty vector, so a missing image shows as a failed
// comparison.
std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The hook keeps its own copy of the letters, so it can outlive the argument. at() throws when the
// run asks for a bank beyond the last letter.
EpromRunHooks LettersHooks(std::string letters)
{
    EpromRunHooks hooks;
    hooks.bankLetter = [letters](int bank) { return letters.at(static_cast<std::size_t>(bank)); };
    return hooks;
}

using Names = std::vector<std::string>;

TEST(EpromImageFile, CompleteRunReplacesALongerOldImageWhole)
{
    ScratchDir dir;
    const fs::path target = dir / "EPR-COD";
    // Longer than the new image, so a tail left over from the old one would make the comparison
    // fail.
    WriteBytes(target, std::vector<std::uint8_t>(40000, 0xEE));
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    {
        EpromImageWriter writer(target);
        EpromRun run(EpromType(0), source, writer, LettersHooks("AAAA"));
        run.runToEnd();
        // Nothing reaches the old image before the run has ended.
        EXPECT_EQ(fs::file_size(target), 40000u);
        writer.commit();
    }
    EXPECT_EQ(ReadBytes(target), RuleImage("AAAA"));
    EXPECT_EQ(EntryNames(dir.path()), Names{"EPR-COD"});

    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the finished file must have mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST(EpromImageFile, AbortedRunLeavesItsPrefix)
{
    ScratchDir dir;
    const fs::path target = dir / "EPR-COD";
    WriteBytes(target, std::vector<std::uint8_t>(32768, 0xEE));
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    EpromImageWriter writer(target);
    EpromRunHooks hooks = LettersHooks("AAAAAAAA");
    // True at exactly 4180 bytes, so the run has to ask at that very count to stop there. The hook
    // refers to the writer and must not be used after it.
    hooks.abortRequested = [&] { return writer.bytes().size() == 4180; };
    EpromRun run(EpromType(1), source, writer, hooks);
    EXPECT_EQ(run.runToEnd(), EpromRun::State::Aborted);
    // An aborted run is committed like a complete one, and the shorter prefix replaces the whole
    // old file.
    writer.commit();
    EXPECT_EQ(ReadBytes(target), test::RulePrefix("AAA", 4180));
    EXPECT_EQ(EntryNames(dir.path()), Names{"EPR-COD"});
}

TEST(EpromImageFile, FailedRunKeepsThePreviousImage)
{
    ScratchDir dir;
    const fs::path target = dir / "EPR-COD";
    const std::vector<std::uint8_t> previous = RuleImage("ZZZZ");
    WriteBytes(target, previous);
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    // Table P is the third bank in "AAPA", so the run fails after two banks have already gone to
    // the writer.
    source.tables['P'] = test::RuleTable('P', 100);
    {
        EpromImageWriter writer(target);
        EpromRun run(EpromType(0), source, writer, LettersHooks("AAPA"));
        EXPECT_THROW(run.runToEnd(), EpromError);
    } // not committed
    EXPECT_EQ(ReadBytes(target), previous);
    EXPECT_EQ(EntryNames(dir.path()), Names{"EPR-COD"});
}

TEST(EpromImageFile, MissingDirectoryIsReportedWhenTheRunStarts)
{
    ScratchDir dir;
    const fs::path target = dir / "nicht-da" / "EPR-COD";
    try {
        EpromImageWriter writer(target);
        FAIL() << "no error";
    } catch (const EpromError& error) {
        EXPECT_EQ(error.kind(), EpromError::Kind::CreateFailed);
        EXPECT_EQ(error.file(), target.string());
        EXPECT_EQ(std::string(error.what()),
                  "Die Datei „" + target.string() + "“ lässt sich nicht anlegen: Verzeichnis nicht gefunden.");
    }
    // The missing directory is not created on the way to the error.
    EXPECT_TRUE(EntryNames(dir.path()).empty());
}

TEST(EpromImageFile, UnwritableDirectoryKeepsThePreviousImage)
{
    ScratchDir dir;
    const fs::path target = dir / "EPR-COD";
    WriteBytes(target, RuleImage("Z"));
    // The directory refuses new files, as one without write permission does (also for root).
    FailingFileCalls unwritableDirectory;
    unwritableDirectory.failAlways(FailingFileCalls::Call::MakeTemporary, EACCES);
    try {
        EpromImageWriter writer(target, unwritableDirectory);
        // Records the failure without leaving the test, so the checks on the old image below still
        // run.
        ADD_FAILURE() << "no error";
    } catch (const EpromError& error) {
        EXPECT_EQ(error.kind(), EpromError::Kind::CreateFailed);
        EXPECT_EQ(std::string(error.what()),
                  "Die Datei „" + target.string() + "“ lässt sich nicht anlegen: keine Schreibberechtigung.");
    }
    EXPECT_EQ(ReadBytes(target), RuleImage("Z"));
    EXPECT_EQ(EntryNames(dir.path()), Names{"EPR-COD"});
}

TEST(EpromImageFile, TargetThatCannotBeReplacedLeavesNoTemporaryFile)
{
    ScratchDir dir;
    const fs::path target = dir / "EPR-COD";
    fs::create_directory(target);
    // Makes the target a directory that is not empty; the entry also shows at the end that nothing
    // inside was touched.
    fs::create_directory(target / "inhalt");
    try {
        // A directory is refused before the run, not after it.
        EpromImageWriter writer(target);
        FAIL() << "no error";
    } catch (const EpromError& error) {
        EXPECT_EQ(error.kind(), EpromError::Kind::ReplaceFailed);
        // Compares the start alone and leaves the reason after the colon open.
        EXPECT_THAT(error.what(),
                    testing::StartsWith("Die Datei „" + target.string() + "“ lässt sich nicht ersetzen: "));
    }
    EXPECT_EQ(EntryNames(dir.path()), Names{"EPR-COD"});
    EXPECT_EQ(EntryNames(target), Names{"inhalt"});
}

TEST(EpromImageFile, FailedWriteKeepsThePreviousImage)
{
    ScratchDir dir;
    const fs::path target = dir / "EPR-COD";
    const std::vector<std::uint8_t> previous(100, 0x5A);
    WriteBytes(target, previous);
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    EpromImageWriter writer(target);
    EpromRun run(EpromType(0), source, writer, LettersHooks("AAAA"));
    run.runToEnd();

    // A file size limit below the image makes the write fail as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Lowers the soft limit and keeps the hard one, so the process may raise it again afterwards.
    limited.rlim_cur = 4096;
    // By default this signal ends the process. Ignored, it lets the write return an error that
    // commit can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Stays empty if commit does not throw, which the comparison of the text below then reports.
    std::string message;
    try {
        writer.commit();
    } catch (const EpromError& error) {
        EXPECT_EQ(error.kind(), EpromError::Kind::WriteFailed);
        message = error.what();
    }
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "Die Datei „" + target.string() + "“ lässt sich nicht schreiben: Datei zu groß.");
    EXPECT_EQ(ReadBytes(target), previous);
    EXPECT_EQ(EntryNames(dir.path()), Names{"EPR-COD"});
}

TEST(EpromImageFile, AFailedDirectorySyncIsReportedWithTheNewFileInPlace)
{
    ScratchDir dir;
    const fs::path target = dir / "EPR-COD";
    WriteBytes(target, {1, 2, 3});
    FailingFileCalls failingDirectorySync;
    failingDirectorySync.failAlways(FailingFileCalls::Call::SyncDirectory, EIO);
    // Uses the file class directly, without a writer or a run, since the error arises in the last
    // step of the replacement.
    ReplacingFile file(target, failingDirectorySync);
    file.write(std::vector<std::uint8_t>{4, 5});
    try {
        file.commit();
        ADD_FAILURE() << "no error";
    } catch (const EpromError& error) {
        EXPECT_EQ(error.kind(), EpromError::Kind::DirectorySyncFailed);
        EXPECT_EQ(std::string(error.what()),
                  "Die Datei „" + target.string()
                      + "“ ist ersetzt, aber ihr Verzeichnis lässt sich nicht auf "
                        "den Datenträger schreiben: Ein-/Ausgabefehler. Nach einem Stromausfall kann die alte "
                        "Datei wieder da sein.");
    }
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(EntryNames(dir.path()), Names{"EPR-COD"});
}

} // namespace
} // namespace lum
