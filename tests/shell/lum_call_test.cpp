// Runs the built window program with arguments, as a user would on a terminal.
#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// lum with standard error joined to its standard output, and without any window
// system: an attempt to open a window would abort the program.
test::CommandResult Lum(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{"env",
                                     "-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "QT_QPA_PLATFORM",
                                     "sh",
                                     "-c",
                                     "exec \"$0\" \"$@\" 2>&1",
                                     (test::BinDir() / "lum").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test::RunCommand(command);
}

TEST(LumCall, HelpAndVersionAnswerWithoutAWindow)
{
    const auto help = Lum({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, StartsWith("Aufruf: lum [--help | --version]\n"));

    // Run from the build tree, the files lie beside the program.
    const auto version = Lum({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_THAT(version.output, StartsWith("lum (LUM – Punktmatrixanzeige) 2.0\n"));
    EXPECT_THAT(version.output, HasSubstr("Arbeitsmappe:  " + (test::BinDir() / "LUM-COD").string() + "\n"));
}

// A script that sends the answer into a full disk must not see success.
TEST(LumCall, AnAnswerThatCannotBeWrittenIsAFailure)
{
    const auto result = test::RunCommand(
        {"sh", "-c", "exec \"$0\" \"$@\" 2>&1 >/dev/full", (test::BinDir() / "lum").string(), "--help"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr("lum: Die Ausgabe kann nicht geschrieben werden"));
}

TEST(LumCall, AnyOtherArgumentIsRefusedWithStatus2)
{
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"LUM-COD"}, {"--versoin"}, {"-platform", "xcb"}}) {
        const auto result = Lum(arguments);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_EQ(result.output, "lum: Unbekanntes Argument „" + arguments.front()
                                     + "“: Das Programm nimmt außer --help und --version keine Argumente.\n"
                                       "Hilfe: lum --help\n");
    }
}

} // namespace
} // namespace lum
