/*
 * Checks how ProvideUserWorkbook gives a user an own copy of the delivered workbook when the
 * program starts. It returns true when this call made the copy and false when there was nothing to
 * copy or another workbook got there first; failures arrive as LumError with a German text. The
 * fixture lays out an installed program and an almost empty home in a scratch directory. File
 * calls passed as second argument let a test fail a chosen step or slip a file in while the copy
 * is under way.
 */
#include "tables/user_workbook.hpp"

#include "common/lum_error.hpp"
#include "store_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace lum {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileCalls;
using test::FileBytes;
using testing::HasSubstr;
using Step = FaultyFileCalls::Step;

// The stream is a temporary and closes at the end of the statement, so the file is complete before
// the next line reads or copies it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const fs::path& path)
{
    const auto bytes = FileBytes(path);
    return {bytes.begin(), bytes.end()};
}

int ModeOf(const fs::path& path)
{
    // The word struct is needed because the function stat hides the type of the same name. A path
    // that cannot be examined gives -1, which equals no mode; otherwise the mask keeps the
    // permission bits and drops the file type.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

// Larger than the first part a faulty write lets through.
const std::string kDelivered = "geliefert" + std::string(10000, 'x');

// An installed program: <prefix>/share/lum/ with the delivered workbook, and a home
// whose data directory does not exist yet.
class InstalledProgram : public ::testing::Test {
protected:
    InstalledProgram()
    {
        fs::create_directories(scratch / "usr" / "share" / "lum");
        WriteText(places.deliveredWorkbook(), kDelivered);
        fs::create_directories(scratch / "home");
    }

    fs::path userDirectory() const { return places.userDirectory; }

    // Has to stay above places, whose initialiser uses its path: members are initialised in the
    // order of their declaration.
    test::ScratchDir scratch;
    DataPlaces places{(scratch / "usr" / "bin").string() + "/", (scratch / "usr" / "share" / "lum").string() + "/",
                      (scratch / "home" / ".local" / "share" / "lum").string() + "/"};
};

TEST_F(InstalledProgram, FirstStartCopiesTheDeliveredWorkbookIntoNewPrivateDirectories)
{
    EXPECT_TRUE(ProvideUserWorkbook(places));
    EXPECT_EQ(ReadText(places.workbook()), kDelivered);
    // Every level that was missing is checked, not just the last one: .local and share are made by
    // the same call and must be as private as lum.
    for (const fs::path& made : {scratch / "home" / ".local", scratch / "home" / ".local" / "share", userDirectory()})
        EXPECT_EQ(ModeOf(made), 0700) << made;
    EXPECT_EQ(test::OtherFiles(userDirectory(), "LUM-COD"), std::vector<std::string>{}) << "no temporary file left";
    EXPECT_EQ(ReadText(places.deliveredWorkbook()), kDelivered);

    // The next start finds it and leaves it alone, whatever the user made of it.
    WriteText(places.workbook(), "meine Zeichen");
    EXPECT_FALSE(ProvideUserWorkbook(places));
    EXPECT_EQ(ReadText(places.workbook()), "meine Zeichen");
}

// Another start of the program (or the user) puts a workbook there while this start is
// copying: it stays.
class AppearsDuringTheCopy : public FileCalls {
public:
    explicit AppearsDuringTheCopy(std::string path) : path_(std::move(path)) {}
    // The rival file is written just before the temporary one is created, so it is in place by the
    // time the finished copy would take its name. This relies on the user directory having been
    // made by then, since WriteText makes none.
    int makeTemporary(std::string& pathTemplate) const override
    {
        WriteText(path_, "von nebenan");
        return FileCalls::makeTemporary(pathTemplate);
    }

private:
    std::string path_;
};

TEST_F(InstalledProgram, AWorkbookThatAppearsDuringTheCopyIsKept)
{
    const AppearsDuringTheCopy calls(places.workbook());
    EXPECT_FALSE(ProvideUserWorkbook(places, calls));
    EXPECT_EQ(ReadText(places.workbook()), "von nebenan");
    EXPECT_EQ(test::OtherFiles(userDirectory(), "LUM-COD"), std::vector<std::string>{});
}

TEST_F(InstalledProgram, UserDirectoryThatIsTheDeliveredOneIsLeftAsItIs)
{
    DataPlaces samePlace = places;
    // Source and target are now the same file; a copy would replace the delivered workbook with
    // itself.
    samePlace.userDirectory = places.dataDirectory;
    EXPECT_FALSE(ProvideUserWorkbook(samePlace));
    EXPECT_EQ(ReadText(places.deliveredWorkbook()), kDelivered);
}

TEST(BuildTree, NothingIsCopiedOrMade)
{
    test::ScratchDir scratch;
    const DataPlaces places = DataPlaces::inOneDirectory((scratch / "bin").string());
    EXPECT_FALSE(ProvideUserWorkbook(places));
    // The directory was never created, so its absence shows that the call made no directory
    // either.
    EXPECT_FALSE(fs::exists(scratch / "bin"));
}

TEST_F(InstalledProgram, MissingDeliveredWorkbookSaysToInstallAgain)
{
    fs::remove(places.deliveredWorkbook());
    try {
        ProvideUserWorkbook(places);
        ADD_FAILURE() << "no error";
    } catch (const LumError& error) {
        EXPECT_THAT(error.what(), HasSubstr("„" + places.deliveredWorkbook() + "“ fehlt"));
        EXPECT_THAT(error.what(), HasSubstr("Installieren Sie LUM erneut"));
    }
    // An empty or partial workbook here would be taken for the user's own at the next start and
    // never replaced.
    EXPECT_FALSE(fs::exists(places.workbook()));
}

TEST_F(InstalledProgram, FailuresAreToldInGermanAndLeaveNothingBehind)
{
    const struct Case {
        const char* what;
        Step step;
        int error;
        const char* reason;
    } cases[] = {
        {"full disk", Step::Write, ENOSPC, "Auf dem Datenträger ist kein Platz mehr frei."},
        {"read-only directory", Step::MakeTemporary, EACCES, "ist schreibgeschützt."},
        {"failed sync", Step::Sync, EIO, "Ein-/Ausgabefehler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that a failure set for one step does not carry over to
        // the next case.
        FaultyFileCalls calls;
        calls.failAt(c.step, c.error);
        try {
            ProvideUserWorkbook(places, calls);
            ADD_FAILURE() << "no error";
        } catch (const LumError& error) {
            EXPECT_THAT(error.what(), HasSubstr("nach „" + places.workbook() + "“ kopieren"));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
            EXPECT_THAT(error.what(), HasSubstr("starten Sie das Programm erneut"));
        }
        // Covers both the temporary file and a half-written workbook under the final name.
        EXPECT_EQ(test::OtherFiles(userDirectory(), ""), std::vector<std::string>{}) << "nothing left behind";
    }
    // Once the cause is gone, the next start copies.
    EXPECT_TRUE(ProvideUserWorkbook(places));
}

TEST_F(InstalledProgram, DataDirectoryThatCannotBeMadeIsNamed)
{
    // A file where a directory of the path should be: refused for root too.
    WriteText(scratch / "home" / ".local", "keine Verzeichnis");
    try {
        ProvideUserWorkbook(places);
        ADD_FAILURE() << "no error";
    } catch (const LumError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Das Datenverzeichnis „" + places.userDirectory + "“"));
        EXPECT_THAT(error.what(), HasSubstr("ein Teil des Pfades ist kein Verzeichnis"));
        // The message has to name the part of the path that is in the way, not only the full
        // directory.
        EXPECT_THAT(error.what(), HasSubstr((scratch / "home" / ".local").string()));
    }
    EXPECT_EQ(ReadText(scratch / "home" / ".local"), "keine Verzeichnis");
}

} // namespace
} // namespace lum
