#include "common/command_line.hpp"
#include "common/command_line_tool.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace lum {
namespace {

// Standard output and error of the test process, caught for one call.
class CaughtStreams {
public:
    // Relies on the declaration order of the members: the two text streams come first, so their
    // buffers exist when the constructor installs them. rdbuf returns the previous buffer, which
    // is kept for the destructor.
    CaughtStreams() : out_(std::cout.rdbuf(outText.rdbuf())), error_(std::cerr.rdbuf(errorText.rdbuf())) {}
    // Runs before the text streams are destroyed, so std::cout and std::cerr never point at a dead
    // buffer, even if the call under test throws.
    ~CaughtStreams()
    {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(error_);
    }
    // A copy would put the saved buffers back a second time, possibly while another catcher is
    // active.
    CaughtStreams(const CaughtStreams&) = delete;
    CaughtStreams& operator=(const CaughtStreams&) = delete;

    std::ostringstream outText;
    std::ostringstream errorText;

private:
    std::streambuf* out_;
    std::streambuf* error_;
};

const CommandLineTool kTool{"lum-probe", "Aufruf: lum-probe\n"};

TEST(CommandLineTool, AnswersHelpAndVersionAndGivesOneStatusPerOutcome)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        // Rows that just throw spell out "-> int": without it the lambda would return void and not
        // convert to this type. In the help row the work would throw UsageError, so status 0 shows
        // that it was not run.
        std::function<int(const std::vector<std::string>&)> work;
        int status;
        std::string out;
        std::string error;
    } cases[] = {
        {"done",
         {"--go"},
         [](const auto&) {
             std::cout << "fertig\n";
             return kExitDone;
         },
         0,
         "fertig\n",
         ""},
        {"a check that found differences", {}, [](const auto&) { return kExitFailed; }, 1, "", ""},
        {"help wins over a wrong call and the version",
         {"--falsch", "-V", "-h"},
         [](const auto&) -> int { throw UsageError("nie"); },
         0,
         "Aufruf: lum-probe\n",
         ""},
        {"version", {"x", "--version"}, [](const auto&) { return kExitFailed; }, 0, ToolVersionText("lum-probe"), ""},
        {"wrong call",
         {},
         [](const auto&) -> int { throw UsageError("Unbekannte Option „-x“."); },
         2,
         "",
         "lum-probe: Unbekannte Option „-x“.\nHilfe: lum-probe --help\n"},
        {"failure",
         {},
         [](const auto&) -> int { throw LumError("Die Datei fehlt."); },
         1,
         "",
         "lum-probe: Die Datei fehlt.\n"},
        {"programming mistake",
         {},
         [](const auto&) -> int { throw std::out_of_range("Bank 17"); },
         1,
         "",
         "lum-probe: Unerwarteter Fehler: Bank 17\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so a row is compared with its own output alone.
        CaughtStreams streams;
        const int status = RunCommandLineTool(kTool, c.arguments, c.work);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(streams.outText.str(), c.out);
        EXPECT_EQ(streams.errorText.str(), c.error);
    }
    // The rows compare the version text with the function's own result, so its form is pinned down
    // here once.
    EXPECT_THAT(ToolVersionText("lum-probe"),
                testing::MatchesRegex("lum-probe \\(LUM – Punktmatrixanzeige\\) [0-9.]+\n"));
}

} // namespace
} // namespace lum
