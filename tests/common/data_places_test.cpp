/*
 * Checks how the directories for the program, its data and the user's files are decided, and which
 * paths follow from them. DecideDataPlaces sees the system through a DataPlaceEnvironment, a
 * program directory plus functions for variables, directories and write access, so most tests feed
 * it a made-up system. The last test uses the real one, replacing just the program directory.
 * Deciding is a pure question: it must not create the directories it names.
 */
#include "common/data_places.hpp"
#include "common/lum_error.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace lum {
namespace {

using testing::HasSubstr;

// A file system of named directories and an environment of variables, nothing else.
struct FakeSystem {
    std::string program;
    // Looked up by exact string, so a path must be asked for with its trailing slash to be found.
    // Directories that are not listed do not exist for the decision.
    std::set<std::string> directories;
    std::set<std::string> writable;
    std::map<std::string, std::string> variables;

    // The returned functions hold a pointer to this object, so it must outlive the environment and
    // must not be moved meanwhile.
    DataPlaceEnvironment environment() const
    {
        return {program,
                [this](const std::string& name) -> std::optional<std::string> {
                    // An unset variable gives nullopt and an empty one gives "", so the rows can
                    // tell the two apart.
                    const auto found = variables.find(name);
                    return found == variables.end() ? std::nullopt : std::optional(found->second);
                },
                [this](const std::string& path) { return directories.contains(path); },
                [this](const std::string& path) { return writable.contains(path); }};
    }
};

TEST(DataPlaces, BuildTreeAndInstalledPrograms)
{
    const std::map<std::string, std::string> home{{"HOME", "/home/ute"}};
    // The system's braces hold the program directory, existing directories, writable directories
    // and variables, in that order; the expected places are program, data and user directory. A
    // share/lum beside bin decides for an installation, even where the program directory is
    // writable: "/opt/lum/bin/" leads to "/opt/lum/share/lum/". Without it, a writable program
    // directory takes everything, and a read-only one keeps the data but sends the user's files to
    // the home directory.
    const struct Case {
        const char* what;
        FakeSystem system;
        DataPlaces expected;
    } cases[] = {
        {"build tree: everything beside the program, HOME not needed",
         {"/src/lum/build/bin/", {}, {"/src/lum/build/bin/"}, {}},
         DataPlaces::inOneDirectory("/src/lum/build/bin/")},
        {"system install",
         {"/usr/bin/", {"/usr/share/lum/"}, {}, home},
         {"/usr/bin/", "/usr/share/lum/", "/home/ute/.local/share/lum/"}},
        {"root may write to /usr/bin, still installed",
         {"/usr/bin", {"/usr/share/lum/"}, {"/usr/bin/"}, {{"HOME", "/root"}}},
         {"/usr/bin/", "/usr/share/lum/", "/root/.local/share/lum/"}},
        {"a prefix the user may write to",
         {"/opt/lum/bin/", {"/opt/lum/share/lum/"}, {"/opt/lum/bin/"}, home},
         {"/opt/lum/bin/", "/opt/lum/share/lum/", "/home/ute/.local/share/lum/"}},
        {"read-only build tree: its own data, the user's files elsewhere",
         {"/mnt/cd/bin/", {}, {}, home},
         {"/mnt/cd/bin/", "/mnt/cd/bin/", "/home/ute/.local/share/lum/"}},
        {"XDG_DATA_HOME comes first",
         {"/usr/bin/", {"/usr/share/lum/"}, {}, {{"HOME", "/home/ute"}, {"XDG_DATA_HOME", "/data/ute/"}}},
         {"/usr/bin/", "/usr/share/lum/", "/data/ute/lum/"}},
        {"XDG_DATA_HOME without HOME",
         {"/usr/bin/", {"/usr/share/lum/"}, {}, {{"XDG_DATA_HOME", "/data"}}},
         {"/usr/bin/", "/usr/share/lum/", "/data/lum/"}},
        {"a relative XDG_DATA_HOME counts as not set",
         {"/usr/bin/", {"/usr/share/lum/"}, {}, {{"HOME", "/home/ute"}, {"XDG_DATA_HOME", "data"}}},
         {"/usr/bin/", "/usr/share/lum/", "/home/ute/.local/share/lum/"}},
        {"an empty XDG_DATA_HOME counts as not set",
         {"/usr/bin/", {"/usr/share/lum/"}, {}, {{"HOME", "/home/ute/"}, {"XDG_DATA_HOME", ""}}},
         {"/usr/bin/", "/usr/share/lum/", "/home/ute/.local/share/lum/"}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, as the three comparisons below look the same for all of
        // them.
        SCOPED_TRACE(c.what);
        const DataPlaces places = DecideDataPlaces(c.system.environment());
        EXPECT_EQ(places.programDirectory, c.expected.programDirectory);
        EXPECT_EQ(places.dataDirectory, c.expected.dataDirectory);
        EXPECT_EQ(places.userDirectory, c.expected.userDirectory);
    }
}

TEST(DataPlaces, FilesInTheirPlaces)
{
    const DataPlaces installed{"/usr/bin/", "/usr/share/lum/", "/home/ute/.local/share/lum/"};
    EXPECT_TRUE(installed.installed());
    // The user works on files in the user directory, while the delivered workbook and the help
    // text come from the data directory.
    EXPECT_EQ(installed.workbook(), "/home/ute/.local/share/lum/LUM-COD");
    EXPECT_EQ(installed.image(), "/home/ute/.local/share/lum/EPR-COD");
    EXPECT_EQ(installed.deliveredWorkbook(), "/usr/share/lum/LUM-COD");
    EXPECT_EQ(installed.dataFile("LUM-HLP.txt"), "/usr/share/lum/LUM-HLP.txt");

    // Given without a trailing slash, which the paths below must still get.
    const DataPlaces buildTree = DataPlaces::inOneDirectory("/b/bin");
    EXPECT_FALSE(buildTree.installed());
    EXPECT_EQ(buildTree.workbook(), "/b/bin/LUM-COD");
    // In one directory the delivered workbook and the user's workbook are the same file, so code
    // that copies one to the other must expect equal paths.
    EXPECT_EQ(buildTree.deliveredWorkbook(), buildTree.workbook());
}

TEST(DataPlaces, InstalledWithoutAHomeIsRefusedInGerman)
{
    // Three ways to have no usable home: nothing set, HOME empty, and both variables set but
    // relative.
    for (const auto& variables : std::vector<std::map<std::string, std::string>>{
             {}, {{"HOME", ""}}, {{"HOME", "home/ute"}, {"XDG_DATA_HOME", "daten"}}}) {
        const FakeSystem system{"/usr/bin/", {"/usr/share/lum/"}, {}, variables};
        try {
            DecideDataPlaces(system.environment());
            ADD_FAILURE() << "no error";
        } catch (const LumError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Datenverzeichnis"));
            EXPECT_THAT(error.what(), HasSubstr("HOME"));
        }
    }
}

// The system's environment looks at the real file system and the process environment.
TEST(DataPlaces, SystemEnvironmentFindsAShareDirectoryOnDisk)
{
    test::ScratchDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    // The functions in it ask the real system when called, so the same object gives a different
    // answer once share/lum has been created below.
    DataPlaceEnvironment environment = SystemDataPlaceEnvironment();
    environment.programDirectory = (prefix / "bin").string();
    EXPECT_FALSE(DecideDataPlaces(environment).installed()) << "a writable directory without share/lum";

    std::filesystem::create_directories(prefix / "share" / "lum");
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied into a string before setenv, because the pointer from getenv may no longer be valid
    // after the variable is changed. The optional also remembers that the variable was not set at
    // all.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    // Points the user directory into the scratch directory, so the result does not depend on the
    // account that runs the test.
    ASSERT_EQ(setenv("XDG_DATA_HOME", (prefix / "home").c_str(), 1), 0);
    const DataPlaces places = DecideDataPlaces(environment);
    // The variable is put back before the expectations, as it belongs to the whole process and
    // later tests would see it.
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(places.dataDirectory, (prefix / "share" / "lum").string() + "/");
    EXPECT_EQ(places.userDirectory, (prefix / "home" / "lum").string() + "/");
    EXPECT_FALSE(std::filesystem::exists(prefix / "home")) << "deciding creates nothing";
}

} // namespace
} // namespace lum
