// What the compound-file library logs about a damaged file stays inside the reader; the
// failure comes out as a WorkbookError.
#include "workbook_test_support.hpp"

#include "support/test_paths.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace lum {
namespace {

// Everything written to file descriptor 2 while `action` runs.
std::string StandardErrorOf(const std::function<void()>& action)
{
    test::ScratchDir dir;
    const std::string file = (dir / "stderr").string();
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saved < 0 || capture < 0 || ::dup2(capture, STDERR_FILENO) < 0)
        throw std::runtime_error("cannot redirect standard error");
    ::close(capture);
    try {
        action();
    } catch (...) {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        throw;
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DamageCase {
    const char* name;
    std::size_t offset; // one byte of the seed workbook changed
    std::uint8_t value;
    const char* reason;
};

TEST(CompoundFileLog, ADamagedFileIsReportedAsOurErrorAndNothingIsPrinted)
{
    const std::vector<std::uint8_t> seed = test::ReadBytes(test::SourceDir() / "fuzz/seeds/fuzz_workbook/new-2x3.xls");
    ASSERT_FALSE(seed.empty());
    // Each makes libgsf log warnings or criticals (its own checks failing) on the way.
    const DamageCase cases[] = {
        {"stream chain", 2124, 0x69, "(ein Eintrag ist nicht lesbar)"},
        {"small-block table", 2051, 0xE0, "(ein Eintrag ist nicht lesbar)"},
        {"directory start", 50, 0x66, "(Kopf oder Verzeichnis nicht lesbar)"},
        // The library gives up on one entry and goes on: the file is damaged all the same.
        {"directory entry size", 2811, 0x73, "(seine Verwaltungsdaten sind widersprüchlich)"},
        {"directory entry link", 2637, 0x64, "(seine Verwaltungsdaten sind widersprüchlich)"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = seed;
        bytes.at(c.offset) = c.value;
        std::string message;
        const std::string printed = StandardErrorOf([&] {
            try {
                WorkbookDocument::fromBytes(bytes, "LUM-COD");
                ADD_FAILURE() << "read without an error";
            } catch (const WorkbookError& error) {
                EXPECT_EQ(error.kind(), WorkbookError::Kind::Damaged);
                message = error.what();
            }
        });
        EXPECT_EQ(printed, "");
        EXPECT_EQ(message, std::string("Die Datei „LUM-COD“ ist beschädigt: Das Verbunddokument ist fehlerhaft ")
                               + c.reason + ".");
    }
}

// The log writer serves the whole process: outside a read, GLib prints as ever.
TEST(CompoundFileLog, GLibMessagesOutsideAReadStillReachTheTerminal)
{
    test::OpenFixture("gnumeric-biff5.xls"); // installs the log writer
    const std::string printed = StandardErrorOf([] {
        g_log("lum-test", G_LOG_LEVEL_WARNING, "unstructured message");
        g_log_structured("lum-test", G_LOG_LEVEL_WARNING, "MESSAGE", "structured message");
    });
    EXPECT_NE(printed.find("lum-test-WARNING **"), std::string::npos) << printed;
    EXPECT_NE(printed.find("unstructured message"), std::string::npos) << printed;
    EXPECT_NE(printed.find("structured message"), std::string::npos) << printed;
}

} // namespace
} // namespace lum
