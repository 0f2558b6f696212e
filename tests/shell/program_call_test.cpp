/*
 * Checks the handling of program arguments in-process, without starting the program.
 * ReadProgramCall turns the arguments into a kind and a message, and AnswerProgramCall turns such
 * a call into text on one of two streams and an exit status. VersionText is tested apart, with
 * places made up for it, as it only builds a string.
 */
#include "shell/program_call.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace lum {
namespace {

using Kind = ProgramCall::Kind;
using testing::HasSubstr;

// A help option wins even after a wrong argument, so "falsch", "-h" is a call for help. Otherwise
// the message names the first argument that is not known: "--version", "x" names x. A version
// option given twice is wrong too.
TEST(ProgramCall, OnlyHelpAndVersionAreTaken)
{
    const struct Case {
        std::vector<std::string> arguments;
        Kind kind;
        const char* named; // the argument a wrong call names
    } cases[] = {
        {{}, Kind::Start, nullptr},
        {{"--help"}, Kind::Help, nullptr},
        {{"-h"}, Kind::Help, nullptr},
        {{"--version", "--help"}, Kind::Help, nullptr}, // help wins, wherever it stands
        {{"falsch", "-h"}, Kind::Help, nullptr},
        {{"--version"}, Kind::Version, nullptr},
        {{"-V"}, Kind::Version, nullptr},
        {{"--version", "x"}, Kind::Wrong, "„x“"},
        {{"LUM-COD"}, Kind::Wrong, "„LUM-COD“"},
        {{"-platform", "offscreen"}, Kind::Wrong, "„-platform“"},
        {{""}, Kind::Wrong, "„“"},
        {{"--version", "-V"}, Kind::Wrong, "mehrfach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ProgramCall call = ReadProgramCall(c.arguments);
        EXPECT_EQ(call.kind, c.kind);
        // A null name marks a case whose message is not looked at.
        if (c.named) {
            EXPECT_THAT(call.message, HasSubstr(c.named));
        }
    }
}

TEST(ProgramCall, VersionNamesTheVersionAndThePlaces)
{
    const DataPlaces installed{"/usr/bin/", "/usr/share/lum/", "/home/ute/.local/share/lum/"};
    EXPECT_EQ(VersionText(installed, true), "lum (LUM – Punktmatrixanzeige) 2.0\n"
                                            "Arbeitsmappe:  /home/ute/.local/share/lum/LUM-COD\n"
                                            "EPROM-Abbild:  /home/ute/.local/share/lum/EPR-COD\n"
                                            "Programmdaten: /usr/share/lum/\n");
    // The flag says whether the workbook exists. With separate directories a missing one is copied
    // at the first start; with everything in one directory there is nothing to copy from, so it is
    // just reported missing.
    EXPECT_THAT(VersionText(installed, false),
                HasSubstr("LUM-COD (noch nicht angelegt: der erste Start kopiert die mitgelieferte)\n"));
    EXPECT_THAT(VersionText(DataPlaces::inOneDirectory("/b/bin/"), false), HasSubstr("/b/bin/LUM-COD (fehlt)\n"));
}

TEST(ProgramCall, AnswersGoToTheirStreamsWithTheirStatus)
{
    const struct Case {
        ProgramCall call;
        int status;
        bool onOut;
        const char* text;
    } cases[] = {
        {{Kind::Help, {}}, 0, true, "Aufruf: lum [--help | --version]"},
        {{Kind::Wrong, "Unbekanntes Argument „x“."}, 2, false, "lum: Unbekanntes Argument „x“.\nHilfe: lum --help\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, error;
        EXPECT_EQ(AnswerProgramCall(c.call, out, error), c.status);
        EXPECT_THAT((c.onOut ? out : error).str(), HasSubstr(c.text));
        // The other stream must stay empty, so that a script reading standard output never gets an
        // error text as its answer.
        EXPECT_EQ((c.onOut ? error : out).str(), "");
    }
}

} // namespace
} // namespace lum
