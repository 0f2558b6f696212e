// Runs the built lum-eprom as a user would.
#include "common/command_line_tool.hpp"
#include "common/eprom_bank.hpp"
#include "common/hex_text.hpp"
#include "common/system_error_text.hpp"
#include "fake_record_source.hpp"
#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

namespace lum {
namespace {

namespace fs = std::filesystem;
using test::RuleByte;
using test::RuleImage;
using test::ScratchDir;
using testing::HasSubstr;

fs::path Workbook(const std::string& name) { return test::FixturesDir() / "workbooks" / name; }

// A file that cannot be opened gives an empty vector instead of an exception, because an iterator
// on a failed stream already equals the end iterator. A comparison with a non-empty image then
// fails by itself, but code that calls front() on the result needs a successful run before it.
std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// lum-eprom with its standard error joined to its standard output.
test::CommandResult LumEprom(const std::vector<std::string>& arguments)
{
    // The shell takes the first argument after the script as $0, so the tool's path goes there and
    // "$@" carries the rest with spaces and empty strings intact. The empty value of --output in
    // the refusal test depends on that quoting. With exec the tool replaces the shell, so the exit
    // code that comes back is the tool's own.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", (test::BinDir() / "lum-eprom").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test::RunCommand(command);
}

// For calls to srec_cmp and srec_cat, where the exit code is the whole answer; whatever they print
// is dropped.
int ExitCodeOf(const std::vector<std::string>& command) { return test::RunCommand(command).exitCode; }

TEST(LumEpromCli, DefaultsGiveFourBanksOfTableABesideTheWorkbook)
{
    ScratchDir dir;
    // The copy gives the tool a directory of its own to write into: without -o the image lands as
    // EPR-COD beside the workbook, which must not happen among the fixtures.
    fs::copy_file(Workbook("gnumeric-biff5.xls"), dir / "LUM-COD");
    const std::vector<std::uint8_t> workbook = ReadBytes(dir / "LUM-COD");
    const auto result = LumEprom({"--workbook", (dir / "LUM-COD").string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // 8192 bytes are 4 banks of 256 characters with 8 columns each: 4 * 256 * 8.
    EXPECT_EQ(result.output,
              "„" + (dir / "EPR-COD").string() + "“ geschrieben: 8192 Bytes für den 2764, Bänke A A A A.\n");
    EXPECT_EQ(ReadBytes(dir / "EPR-COD"), RuleImage("AAAA"));
    EXPECT_EQ(ReadBytes(dir / "LUM-COD"), workbook); // only read

    // Not even when asked to write over it.
    const auto overWorkbook =
        LumEprom({"--workbook", (dir / "LUM-COD").string(), "-o", (dir / "." / "LUM-COD").string()});
    // The target is spelled with an extra "." in its path, so comparing the two path strings would
    // not find that both are the same file. The message still quotes the target as it was typed.
    EXPECT_EQ(overWorkbook.exitCode, 1);
    EXPECT_EQ(overWorkbook.output, "lum-eprom: Die Zieldatei „" + (dir / "." / "LUM-COD").string()
                                       + "“ ist die Arbeitsmappe selbst; sie bleibt unverändert.\n");
    EXPECT_EQ(ReadBytes(dir / "LUM-COD"), workbook);
}

TEST(LumEpromCli, TypeAndBankLetters)
{
    ScratchDir dir;
    struct Case {
        std::vector<std::string> options;
        std::string letters;
    };
    // A bank takes 2048 bytes, so the 27256 has 16 banks, the 27128 has 8 and the 2764 has 4. The
    // letters on the right are the full bank list after filling up: two letters for the 27128
    // leave six banks to table A. Both ways of writing an option, with a space and with "=", and
    // both orders of the two options occur here.
    const Case cases[] = {
        {{"--type", "27256", "--banks", "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P"}, "ABCDEFGHIJKLMNOP"},
        {{"--banks=k,Z", "--type=27128"}, "KZAAAAAA"}, // "k" is table K; banks not given take A
        {{"--type", "2764", "--banks", "Z,Y,X,W"}, "ZYXW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        // The cases share one target file and go from 32768 over 16384 to 8192 bytes. If the tool
        // left the tail of a longer earlier image in place, the comparison below would show it.
        std::vector<std::string> arguments{"--workbook", Workbook("libreoffice-biff8.xls").string(), "-o",
                                           (dir / "image.bin").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = LumEprom(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(ReadBytes(dir / "image.bin"), RuleImage(c.letters));
    }
}

TEST(LumEpromCli, IntelHexAndSRecordHoldTheSameBytes)
{
    ScratchDir dir;
    fs::copy_file(Workbook("gnumeric-biff5.xls"), dir / "LUM-COD");
    // The letters repeat on purpose: one table may fill several banks, so E stands in five of the
    // sixteen.
    const std::vector<std::string> choice{"--workbook", (dir / "LUM-COD").string(),       "--type", "27256",
                                          "--banks",    "C,A,F,E,B,A,B,E,D,E,A,D,B,E,E,F"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = choice;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    };
    // Three runs with the same choice leave three files: EPR-COD by default, EPR-COD.hex because
    // the format adds the ending, and the S-record file under its given name. They are assertions
    // because the lines below read these files, and front() on a file that was not written would
    // be undefined.
    ASSERT_EQ(LumEprom(with({})).exitCode, 0);
    ASSERT_EQ(LumEprom(with({"--format", "ihex"})).exitCode, 0);
    ASSERT_EQ(LumEprom(with({"--format", "srec", "-o", (dir / "image.s19").string()})).exitCode, 0);
    EXPECT_EQ(ReadBytes(dir / "EPR-COD"), RuleImage("CAFEBABEDEADBEEF"));

    const std::string binary = (dir / "EPR-COD").string();
    // srec_cmp exits with 0 when both files hold the same data at the same addresses, so an
    // independent reader judges the text formats instead of the project's own parser.
    EXPECT_EQ(ExitCodeOf({"srec_cmp", (dir / "EPR-COD.hex").string(), "-intel", binary, "-binary"}), 0);
    EXPECT_EQ(ExitCodeOf({"srec_cmp", (dir / "image.s19").string(), "-motorola", binary, "-binary"}), 0);
    // The comparison itself tells images apart: one changed byte is found.
    std::vector<std::uint8_t> other = RuleImage("CAFEBABEDEADBEEF");
    // 32767 is the last address of the 32768 byte image; flipping the lowest bit makes the
    // smallest possible difference at the place where a comparison that stops early would miss it.
    other[32767] ^= 1;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before srec_cmp opens it.
    std::ofstream((dir / "other.bin").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
    EXPECT_NE(
        ExitCodeOf({"srec_cmp", (dir / "EPR-COD.hex").string(), "-intel", (dir / "other.bin").string(), "-binary"}), 0);
    // Text files, as their formats are written.
    EXPECT_EQ(ReadBytes(dir / "EPR-COD.hex").front(), ':');
    EXPECT_EQ(ReadBytes(dir / "image.s19").front(), 'S');
}

// Every address of these EPROMs fits in 16 bits: the text is plain I8HEX, data records
// and the end record, with no extended address record (type 02 or 04) that programmers
// reading only I8HEX refuse.
TEST(LumEpromCli, IntelHexBelow64KiBIsPlainI8Hex)
{
    ScratchDir dir;
    // With 32 data bytes in a record, 8192 bytes make 256 data records, and the end record brings
    // the file to 257 lines; likewise 512 + 1 and 1024 + 1. The last data record starts 32 bytes
    // before the end, at 1FE0, 3FE0 or 7FE0. Its data are the same for the three types since the
    // last bank is table A each time, so only the address and with it the checksum change: E1, C1,
    // 81.
    const struct {
        const char* type;
        std::size_t lines;
        const char* lastData;
    } cases[] = {
        {"2764", 257, ":201FE000F1102F4E6D8CABCAF81736557493B2D1FF1E3D5C7B9AB9D80625446382A1C0DFE1"},
        {"27128", 513, ":203FE000F1102F4E6D8CABCAF81736557493B2D1FF1E3D5C7B9AB9D80625446382A1C0DFC1"},
        {"27256", 1025, ":207FE000F1102F4E6D8CABCAF81736557493B2D1FF1E3D5C7B9AB9D80625446382A1C0DF81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const fs::path file = dir / (std::string(c.type) + ".hex");
        ASSERT_EQ(LumEprom({"--workbook", Workbook("libreoffice-biff8.xls").string(), "--type", c.type, "--format",
                            "ihex", "-o", file.string()})
                      .exitCode,
                  0);
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // This has to stop the case, because the lines below index from the end and need at least
        // two lines.
        ASSERT_EQ(lines.size(), c.lines);
        // The bytes follow from the content rule. Table A has number 1, so record 0 gives 13, 44,
        // 75 and so on in steps of 31, that is 0D 2C 4B. Record 1 starts at 7 + 13 = 20, or 14 in
        // hex, as the ninth byte. One line thus holds four characters of eight columns, which also
        // fixes the order of the bytes in the image.
        EXPECT_EQ(lines.front(), ":200000000D2C4B6A89A8C7E61433527190AFCEED1B3A597897B6D5F42241607F9EBDDCFB60");
        EXPECT_EQ(lines[lines.size() - 2], c.lastData);
        EXPECT_EQ(lines.back(), ":00000001FF");
        // In a record the length stands in characters 1 and 2 and the type in 7 and 8, so the
        // joined text ":2000" means 32 bytes of type 00. The bound leaves out the end record,
        // which has length 0 and type 01.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            ASSERT_EQ(lines[i].substr(0, 3) + lines[i].substr(7, 2), ":2000") << "line " << i + 1 << ": " << lines[i];
    }
}

TEST(LumEpromCli, BadCallsAreRefusedWithExitCode2)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // No case gives a path for the workbook, so the refusal has to come from the arguments
    // themselves. Some pairs mark a limit: five banks are one more than the default 2764 has, and
    // 0x100000000 is the first value that needs more than 32 bits. "Ä" takes two bytes in UTF-8
    // and must come back whole in the message. The long form --output is reported under its short
    // name -o.
    const Case cases[] = {
        {{"--type", "2716"}, "Unbekannter EPROM-Typ „2716“: möglich sind 2764, 27128 und 27256."},
        {{"--type"}, "Die Option „--type“ braucht einen Wert."},
        {{"--banks", "A", "--workbook"}, "Die Option „--workbook“ braucht einen Wert."},
        {{"--format="}, "Die Option „--format“ braucht einen Wert."},
        {{"--output", ""}, "Die Option „-o“ braucht einen Wert."},
        {{"--type", "27128", "--type", "27256"}, "Die Option „--type“ ist mehrfach angegeben."},
        {{"--format", "hex"}, "Unbekanntes Format „hex“: möglich sind bin, ihex und srec."},
        {{"--banks", "A,B,C,D,E"}, "Zu viele Bänke: Der 2764 hat 4, angegeben sind 5."},
        {{"--banks", "A,,B"}, "„“ in der Liste der Bänke ist kein Tabellenbuchstabe (A bis Z)."},
        {{"--banks", "A,Ä"}, "„Ä“ in der Liste der Bänke ist kein Tabellenbuchstabe (A bis Z)."},
        {{"--banks", "AB"}, "„AB“ in der Liste der Bänke ist kein Tabellenbuchstabe (A bis Z)."},
        {{"--verify"}, "Die Option „--verify“ braucht einen Wert."},
        {{"--verify", "EPR-COD", "-o", "EPR-COD"},
         "„--verify“ vergleicht nur und schreibt keine Datei; „-o“ passt nicht dazu."},
        {{"--offset", "16"}, "„--offset“ gilt nur beim Vergleich mit einem Abzug (--verify)."},
        {{"--verify", "d.hex", "--offset", "8000h"},
         "Die Option „--offset“ braucht eine Adresse (dezimal oder hex mit 0x), nicht „8000h“."},
        {{"--verify", "d.hex", "--offset=0x100000000"},
         "Die Option „--offset“ braucht eine Adresse (dezimal oder hex mit 0x), nicht „0x100000000“."},
        {{"--schnell"}, "Unbekannte Option „--schnell“."},
        {{"LUM-COD"}, "Unerwartetes Argument „LUM-COD“."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto result = LumEprom(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // A wrong call gets a second line that points to the help; failures with exit code 1 print
        // the message alone.
        EXPECT_EQ(result.output, "lum-eprom: " + c.message + "\nHilfe: lum-eprom --help\n");
    }
}

TEST(LumEpromCli, FailedBuildsExitWith1AndKeepThePreviousImage)
{
    ScratchDir dir;
    const fs::path image = dir / "EPR-COD";
    // The old image is a short text that no build could produce, so any write to the target would
    // be noticed.
    std::ofstream(image.string(), std::ios::binary) << "altes Abbild";
    struct Case {
        std::string workbook;
        std::vector<std::string> options;
        std::string message;
    };
    const std::string missing = (dir / "nicht-da.xls").string();
    // A workbook that is not there is quoted as it was given, while the directory and the existing
    // workbooks appear under their canonical path; the expected texts must follow that, or they
    // break where the scratch directory or the fixtures lie behind a link. In the last case the
    // bad code belongs to the last of four banks, so a tool that wrote bank by bank into the
    // target would already have damaged the old image.
    const Case cases[] = {
        {missing, {}, "Die Arbeitsmappe „" + missing + "“ ist nicht vorhanden."},
        {dir.path().string(),
         {},
         "Die Arbeitsmappe „" + fs::canonical(dir.path()).string()
             + "“ kann nicht gelesen werden: " + SystemErrorText(EISDIR) + "."},
        {Workbook("gnumeric-missing-sheet.xls").string(),
         {"--banks", "A,Q"},
         "Die Tabelle „Q“ fehlt in der Arbeitsmappe „" + fs::canonical(Workbook("gnumeric-missing-sheet.xls")).string()
             + "“."},
        {Workbook("gnumeric-irregular.xls").string(),
         {"--banks", "P"},
         "Die Tabelle „P“ hat nur 100 Zeichen; ein EPROM-Bereich braucht 256."},
        {Workbook("gnumeric-irregular.xls").string(),
         {"--banks", "A,B,C,M", "--format", "srec"},
         "Tabelle „M“, Zeichen 7, Spalte „00“: Der Code „1FF“ ist kein Byte (00 bis FF)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments{"--workbook", c.workbook, "-o", image.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = LumEprom(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output, "lum-eprom: " + c.message + "\n");
        EXPECT_EQ(ReadBytes(image),
                  std::vector<std::uint8_t>({'a', 'l', 't', 'e', 's', ' ', 'A', 'b', 'b', 'i', 'l', 'd'}));
    }
    // The image must be the only entry left: a failed build may not leave a temporary file beside
    // its target.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"EPR-COD"});

    // A damaged workbook: the reader's own message.
    const auto broken = LumEprom({"--workbook", Workbook("broken/not-ole.xls").string(), "-o", image.string()});
    // The wording for a damaged container is not fixed here; only the prefix and the name of the
    // file have to be there.
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_THAT(broken.output, testing::StartsWith("lum-eprom: "));
    EXPECT_THAT(broken.output, HasSubstr("not-ole.xls"));
}

TEST(LumEpromCli, TheNewFileKeepsThePermissionBitsOfTheOldOne)
{
    ScratchDir dir;
    const fs::path image = dir / "EPR-COD";
    for (const char* format : {"bin", "ihex"}) {
        // With a usual umask of 022 a newly created file gets 0644. 0600 and 0640 would then come
        // out too open and 0664 too narrow, so the bits have to be carried over from the old file.
        for (const int mode : {0600, 0640, 0644, 0664}) {
            SCOPED_TRACE(testing::Message() << format << " " << std::oct << mode);
            // The old text is written again in every round, since the run before left a full image
            // there. Opening an existing file does not change its mode, so the next line sets the
            // bits explicitly.
            std::ofstream(image.string(), std::ios::binary) << "altes Abbild";
            fs::permissions(image, fs::perms(mode));
            const auto result = LumEprom(
                {"--workbook", Workbook("gnumeric-biff5.xls").string(), "--format", format, "-o", image.string()});
            EXPECT_EQ(result.exitCode, 0) << result.output;
            EXPECT_EQ(fs::status(image).permissions(), fs::perms(mode));
            // The lower bound suits both formats: the binary image has exactly 8192 bytes, and
            // Intel HEX needs more than two characters for each of them.
            EXPECT_GE(fs::file_size(image), 8192u); // the new image, not the old text
        }
    }
}

// The workbook library's own complaints about a damaged file (GLib log lines) never
// reach the terminal: the one line is ours.
TEST(LumEpromCli, ADamagedWorkbookGivesOnlyOurMessage)
{
    ScratchDir dir;
    const std::vector<std::uint8_t> seed = ReadBytes(test::SourceDir() / "fuzz/seeds/fuzz_workbook/new-2x3.xls");
    // An unreadable seed comes back as an empty vector; stopping here gives a clearer failure than
    // the exception from at() further down.
    ASSERT_FALSE(seed.empty());
    struct Case {
        const char* name;
        std::size_t offset; // one byte of the seed changed
        std::uint8_t value;
        std::string reason;
    };
    // The offsets belong to the exact bytes of this seed. If the seed is ever generated anew, they
    // will hit other places in the container and have to be found again, together with the
    // reasons.
    const Case cases[] = {
        // libgsf warns of a bad block chain and cannot open the stream.
        {"stream chain", 2124, 0x69,
         "ist beschädigt: Das Verbunddokument ist fehlerhaft (ein Eintrag ist nicht lesbar)."},
        // A failed check inside libgsf, then it gives up.
        {"directory start", 50, 0x66,
         "ist beschädigt: Das Verbunddokument ist fehlerhaft (Kopf oder Verzeichnis nicht lesbar)."},
        // A failed check inside libgsf, which then goes on without the entry.
        {"directory entry", 2811, 0x73,
         "ist beschädigt: Das Verbunddokument ist fehlerhaft (seine Verwaltungsdaten sind widersprüchlich)."},
    };
    std::vector<std::pair<std::string, std::string>> files; // path, expected message
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = seed;
        // at() throws when the seed is shorter than the offset, where the plain index would write
        // outside the vector.
        bytes.at(c.offset) = c.value;
        const std::string path = (dir / (std::string(c.name) + ".xls")).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        files.emplace_back(path, "Die Datei „" + path + "“ " + c.reason);
    }
    const std::string truncated = Workbook("broken/truncated-half.xls").string();
    files.emplace_back(truncated, "Die Datei „" + truncated
                                      + "“ ist beschädigt: Das Verbunddokument ist fehlerhaft (Kopf oder Verzeichnis "
                                        "nicht lesbar).");
    for (const auto& [path, message] : files) {
        SCOPED_TRACE(path);
        const auto result = LumEprom({"--workbook", path, "-o", (dir / "EPR-COD").string()});
        EXPECT_EQ(result.exitCode, 1);
        // Standard error is joined to the output, so comparing the whole text, rather than
        // searching in it, is what would reveal a stray library line.
        EXPECT_EQ(result.output, "lum-eprom: " + message + "\n"); // and no library lines
    }
    EXPECT_FALSE(fs::exists(dir / "EPR-COD"));
}

TEST(LumEpromCli, UnwritableOutputIsReported)
{
    ScratchDir dir;
    // The directory "fehlt" is not created beforehand; the tool reports it as missing and does not
    // make it.
    const std::string target = (dir / "fehlt" / "EPR-COD").string();
    const auto result = LumEprom({"--workbook", Workbook("gnumeric-biff5.xls").string(), "-o", target});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              "lum-eprom: Die Datei „" + target + "“ lässt sich nicht anlegen: Verzeichnis nicht gefunden.\n");
}

// lum-eprom with its streams redirected by the shell as `redirections` says; the result
// holds what reached the pipe.
test::CommandResult LumEpromRedirected(const std::string& redirections, const std::vector<std::string>& arguments)
{
    // The redirections become part of the script, so the shell interprets them, while the
    // arguments still pass through "$@" untouched. Keep arguments out of the first parameter, or
    // the shell would split and expand them.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" " + redirections,
                                     (test::BinDir() / "lum-eprom").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test::RunCommand(command);
}

TEST(LumEpromCli, AnOutputThatCannotBeWrittenFailsTheCall)
{
    // The full device refuses every write with "no space left".
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ScratchDir dir;
    const std::vector<std::string> build{"--workbook", Workbook("gnumeric-biff5.xls").string(), "-o",
                                         (dir / "EPR-COD").string()};
    const std::vector<std::string> failingBuild{"--workbook", (dir / "nicht-da.xls").string()};
    const std::string refused = "lum-eprom: Die Ausgabe kann nicht geschrieben werden: Datenträger voll.\n";
    struct Case {
        const char* name;
        std::string redirections; // what is left on the pipe is standard error, or nothing
        std::vector<std::string> arguments;
        int exitCode;
        std::string error;
    };
    // The shell works through redirections from left to right. "2>&1 >/dev/full" first sends
    // standard error to the pipe and then standard output to the full device, so the complaint can
    // be read; ">/dev/full 2>&1" sends both to the device and leaves nothing. Lost output turns a
    // success into exit code 1, but a wrong call keeps its 2 and a failed build its 1 even when
    // the message cannot be shown.
    const Case cases[] = {
        {"help into a full disk", "2>&1 >/dev/full", {"--help"}, 1, refused},
        {"report into a full disk", "2>&1 >/dev/full", build, 1, refused},
        {"both streams full", ">/dev/full 2>&1", {"--help"}, 1, ""},
        {"usage error into a full disk", "2>/dev/full", {"--schnell"}, 2, ""},
        {"failed build into a full disk", "2>/dev/full", failingBuild, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = LumEpromRedirected(c.redirections, c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.output, c.error);
    }
    // Only the report failed: the image itself is complete.
    EXPECT_EQ(ReadBytes(dir / "EPR-COD"), RuleImage("AAAA"));
}

// Standard output, a FIFO and a link as the target: each gets the image the file gets.
TEST(LumEpromCli, TheImageGoesIntoStandardOutputAFifoOrThroughALink)
{
    ScratchDir dir;
    const std::string workbook = Workbook("gnumeric-biff5.xls").string();
    // The captured output is a string of char, which may be signed; the conversion makes it
    // comparable with the bytes of the image.
    const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };

    // This calls the tool directly instead of through LumEprom, which would mix standard error
    // into the image bytes.
    const auto toStandardOutput =
        test::RunCommand({(test::BinDir() / "lum-eprom").string(), "--workbook", workbook, "-o", "-"});
    EXPECT_EQ(toStandardOutput.exitCode, 0);
    EXPECT_EQ(bytes(toStandardOutput.output), RuleImage("AAAA")) << "the image alone, no report";
    // "-" must mean the stream and not a file of that name in the working directory.
    EXPECT_FALSE(fs::exists("-"));

    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until someone reads, so cat has to run in the background
    // first. The report goes to /dev/null, which leaves the image as the only thing on the pipe.
    // The exit status is saved before wait, because wait would replace $?, and wait lets cat
    // finish passing on the data before the shell ends.
    const auto throughFifo = test::RunCommand(
        {"sh", "-c", "cat \"$1\" & \"$0\" --workbook \"$2\" -o \"$1\" >/dev/null; status=$?; wait; exit $status",
         (test::BinDir() / "lum-eprom").string(), fifo.string(), workbook});
    EXPECT_EQ(throughFifo.exitCode, 0);
    EXPECT_EQ(bytes(throughFifo.output), RuleImage("AAAA"));
    // Replacing the target by renaming a finished file over it would have turned the FIFO into a
    // regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));

    // The link's target is relative to the link's own directory and does not exist yet, so the
    // tool has to create the file behind the link and leave the link itself in place.
    fs::create_symlink("image.bin", dir / "link.bin");
    EXPECT_EQ(LumEprom({"--workbook", workbook, "-o", (dir / "link.bin").string()}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.bin"));
    EXPECT_EQ(ReadBytes(dir / "image.bin"), RuleImage("AAAA"));
}

TEST(LumEpromCli, HelpInGerman)
{
    for (const char* option : {"--help", "-h"}) {
        // The type 2716 would be refused with exit code 2; asking for help wins over that error.
        const auto result = LumEprom({"--type", "2716", option});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_THAT(result.output, testing::StartsWith("Aufruf: lum-eprom [--workbook DATEI]"));
        EXPECT_THAT(result.output, HasSubstr("Bänke ohne\n                    Angabe nehmen Tabelle A"));
        EXPECT_THAT(result.output, HasSubstr("Kleinbuchstaben\n                    gelten als Großbuchstaben"));
        EXPECT_THAT(result.output, HasSubstr("  --verify ABZUG    schreibt kein Abbild, sondern vergleicht"));
        EXPECT_THAT(result.output, HasSubstr("Zeichen und Spalte"));
        EXPECT_THAT(result.output, HasSubstr("\n  -V, --version     Name und Version des Programms\n"));
    }
    // The version, also where the rest of the call is wrong.
    for (const char* option : {"--version", "-V"}) {
        const auto result = LumEprom({"--type", "2716", option});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, ToolVersionText("lum-eprom"));
    }
}

// An existing file is emptied first, so the result has exactly the given bytes.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path.string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bank choice of the verify tests, on a workbook whose tables follow the fixture rule.
const std::string kVerifyBanks = "K,A,Z,B,C,D,E,F,G,H,I,J,L,M,N,O";
// The extra options go behind a call that already names type and banks. They must not name the
// type again, since the tool refuses an option given twice.
std::vector<std::string> VerifyCall(const fs::path& dump, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments{"--workbook", Workbook("libreoffice-biff8.xls").string(),
                                       "--type",     "27256",
                                       "--banks",    kVerifyBanks,
                                       "--verify",   dump.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A dump as it comes back from the programmer, in the three forms a programmer writes.
TEST(LumEpromCli, VerifyListsEveryChangedByteOfADumpInEachFormat)
{
    ScratchDir dir;
    // These letters must stay in the order of kVerifyBanks, as one builds the expected image and
    // the other is what the tool is told. K and Z stand out of alphabetical order so that a bank
    // number cannot pass for a table number.
    const std::string letters = "KAZBCDEFGHIJLMNO";
    const std::string choice = "27256, Bänke K A Z B C D E F G H I J L M N O";
    std::vector<std::uint8_t> changed = RuleImage(letters);
    WriteBytes(dir / "same.bin", changed);
    changed[0] ^= 0xFF;                        // bank 0, character 0, column 0
    // A bank has 2048 bytes and a character 8, so this is address 2048 + 65 * 8 + 3 = 2571. The
    // rule gives 65 * 7 + 3 * 31 + 13 = 561 there, which is 31 in hex after the modulo; writing 00
    // is therefore a real change.
    changed[EpromAddress(1, 65, 3)] = 0x00;    // bank 1, character 65, column 3
    changed[EpromAddress(15, 255, 7)] ^= 0x01; // the last byte
    WriteBytes(dir / "changed.bin", changed);
    for (const char* name : {"same", "changed"}) {
        const std::string binary = (dir / (std::string(name) + ".bin")).string();
        ASSERT_EQ(ExitCodeOf({"srec_cat", binary, "-binary", "-o", binary + ".hex", "-intel"}), 0);
        ASSERT_EQ(ExitCodeOf({"srec_cat", binary, "-binary", "-o", binary + ".srec", "-motorola"}), 0);
    }
    // RuleByte takes the number of the table, not of the bank: bank 0 holds K, the 11th letter,
    // and bank 1 holds A. The three values are 8F, 31 and 95, and the dump holds 70, 00 and 94 in
    // their place. Bank 15 holds O, where both numbers happen to be 15.
    const std::uint8_t first = RuleByte(11, 0, 0), atK65 = RuleByte(1, 65, 3), last = RuleByte(15, 255, 7);
    // The differences are expected by rising address, ahead of the summary line.
    const std::string lines = "Bank 0 (Tabelle „K“), Zeichen 0, Spalte 0: erwartet " + HexByteText(first) + ", gelesen "
                              + HexByteText(static_cast<std::uint8_t>(first ^ 0xFF)) + "\n"
                              + "Bank 1 (Tabelle „A“), Zeichen 65, Spalte 3: erwartet " + HexByteText(atK65)
                              + ", gelesen 00\n" + "Bank 15 (Tabelle „O“), Zeichen 255, Spalte 7: erwartet "
                              + HexByteText(last) + ", gelesen " + HexByteText(static_cast<std::uint8_t>(last ^ 1))
                              + "\n";
    for (const char* form : {".bin", ".bin.hex", ".bin.srec"}) {
        SCOPED_TRACE(form);
        const fs::path same = dir / ("same" + std::string(form));
        const auto identical = LumEprom(VerifyCall(same));
        EXPECT_EQ(identical.exitCode, 0);
        EXPECT_EQ(identical.output,
                  "„" + same.string() + "“ gleicht dem Abbild: 32768 Bytes für den " + choice + ".\n");

        const fs::path dump = dir / ("changed" + std::string(form));
        const auto result = LumEprom(VerifyCall(dump));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output, lines + "„" + dump.string() + "“ weicht vom Abbild ab: 3 von 32768 Bytes verschieden ("
                                     + choice + ").\n");
    }
    // The format can be named instead of recognised.
    EXPECT_EQ(LumEprom(VerifyCall(dir / "same.bin.hex", {"--format", "ihex"})).exitCode, 0);
    // The first lines are enough here; the summary was compared in full above.
    EXPECT_EQ(LumEprom(VerifyCall(dir / "changed.bin.srec", {"--format=srec"})).output.substr(0, lines.size()), lines);
}

// Dumps whose EPROM is not all of the file: behind an offset, or in a larger buffer.
TEST(LumEpromCli, VerifyPlacesTheEpromInTheDump)
{
    ScratchDir dir;
    const std::vector<std::uint8_t> image = RuleImage("KAZBCDEFGHIJLMNO");
    const std::string choice = "32768 Bytes für den 27256, Bänke K A Z B C D E F G H I J L M N O.\n";
    std::vector<std::uint8_t> buffer = image;
    // The 27256 fills the lower half, and the rest up to 65536 bytes is FF, the state of erased
    // cells. The tool may cut the buffer down to the EPROM only because nothing else lies above
    // it, and it says so in a line of its own.
    buffer.resize(65536, 0xFF);
    WriteBytes(dir / "buffer.bin", buffer);
    WriteBytes(dir / "image.bin", image);
    // The shift puts the image at 8000 to FFFF, as in a dump addressed by its place in the target
    // system's memory.
    ASSERT_EQ(ExitCodeOf({"srec_cat", (dir / "image.bin").string(), "-binary", "-offset", "0x8000", "-o",
                          (dir / "high.hex").string(), "-intel"}),
              0);
    const std::string at = (dir / "buffer.bin").string();
    const auto fromBuffer = LumEprom(VerifyCall(dir / "buffer.bin"));
    EXPECT_EQ(fromBuffer.exitCode, 0);
    EXPECT_EQ(fromBuffer.output, "Die Datei „" + at
                                     + "“ hat 65536 Bytes; ab Adresse 8000 ist alles gelöscht (FF): gelesen als 27256 "
                                       "mit 32768 Bytes.\n„"
                                     + at + "“ gleicht dem Abbild: " + choice);
    // Both spellings are the same number, once in hex and once in decimal.
    for (const char* offset : {"0x8000", "32768"}) {
        const auto fromHigh = LumEprom(VerifyCall(dir / "high.hex", {"--offset", offset}));
        EXPECT_EQ(fromHigh.exitCode, 0) << fromHigh.output;
        EXPECT_EQ(fromHigh.output, "„" + (dir / "high.hex").string() + "“ gleicht dem Abbild: " + choice);
    }
    // Without the offset the first record already lies behind 7FFF, the last address of a 27256,
    // so the dump is refused with that record's address range instead of being listed as thousands
    // of differences.
    const auto withoutOffset = LumEprom(VerifyCall(dir / "high.hex"));
    EXPECT_EQ(withoutOffset.exitCode, 1);
    EXPECT_THAT(withoutOffset.output, HasSubstr("Die Daten von Adresse 8000 bis 801F gehen über das Ende"));
}

TEST(LumEpromCli, VerifyListsAHundredDifferencesAndCountsTheRest)
{
    ScratchDir dir;
    const std::vector<std::uint8_t> image = RuleImage("AAAA");
    WriteBytes(dir / "erased.bin", std::vector<std::uint8_t>(8192, 0xFF));
    // Bytes that are FF in the image match the erased dump. As 7 is odd, record * 7 runs through
    // all 256 values, so every column of a table holds FF exactly once. That makes 8 matches for
    // each bank and 32 for four, leaving 8192 - 32 = 8160 differences.
    const auto differing =
        static_cast<std::size_t>(std::count_if(image.begin(), image.end(), [](std::uint8_t b) { return b != 0xFF; }));
    ASSERT_GT(differing, 100u);

    const auto result =
        LumEprom({"--workbook", Workbook("libreoffice-biff8.xls").string(), "--verify", (dir / "erased.bin").string()});
    EXPECT_EQ(result.exitCode, 1);
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // 100 listed differences, one line with the number of the rest and one summary. The indices
    // below depend on this count, so a mismatch ends the test.
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[0],
              "Bank 0 (Tabelle „A“), Zeichen 0, Spalte 0: erwartet " + HexByteText(image[0]) + ", gelesen FF");
    EXPECT_EQ(lines[100], "… und " + std::to_string(differing - 100) + " weitere Unterschiede");
    EXPECT_EQ(lines[101], "„" + (dir / "erased.bin").string() + "“ weicht vom Abbild ab: " + std::to_string(differing)
                              + " von 8192 Bytes verschieden (2764, Bänke A A A A).");
}

TEST(LumEpromCli, VerifyRefusesADumpThatIsNoneOfTheChosenType)
{
    ScratchDir dir;
    WriteBytes(dir / "2764.bin", RuleImage("KAZB"));
    WriteBytes(dir / "short.bin", std::vector<std::uint8_t>(5000, 0xFF));
    // The record holds the single byte A5 at address 2000, one past the 2764's last address 1FFF,
    // so the smallest type it fits is the 27128. The checksum brings the sum to zero: 01 + 20 + A5
    // is C6, and C6 + 3A is 100.
    std::ofstream((dir / "27128.hex").string()) << ":01200000A53A\n:00000001FF\n"; // a byte at 2000
    std::ofstream((dir / "damaged.hex").string()) << ":0400100001020304E2\n:01200000A53B\n:00000001FF\n";
    struct Case {
        std::string dump;
        std::vector<std::string> options;
        std::string message;
    };
    const auto at = [&](const char* name) { return (dir / name).string(); };
    // Where no type is given, the default 2764 is the chosen one. The same small HEX file serves
    // twice: recognised by its content it counts as a 27128 dump, but forced to "bin" it is only
    // its 26 characters, 13 + 11 and two line ends, which is no EPROM size.
    const Case cases[] = {
        {at("2764.bin"),
         {"--type", "27256"},
         "Der Abzug „" + at("2764.bin")
             + "“ passt zu einem 2764 (8192 Bytes), gewählt ist aber der 27256 (32768 Bytes)."},
        {at("27128.hex"),
         {},
         "Der Abzug „" + at("27128.hex")
             + "“ passt zu einem 27128 (16384 Bytes), gewählt ist aber der 2764 (8192 Bytes)."},
        {at("short.bin"),
         {},
         "Die Datei „" + at("short.bin")
             + "“ hat 5000 Bytes; ein EPROM-Abzug hat 8192 (2764), 16384 (27128) oder 32768 Bytes (27256)."},
        {at("27128.hex"),
         {"--format", "bin"},
         "Die Datei „" + at("27128.hex")
             + "“ hat 26 Bytes; ein EPROM-Abzug hat 8192 (2764), 16384 (27128) oder 32768 Bytes (27256)."},
        {at("damaged.hex"),
         {},
         "Die Intel-HEX-Datei „" + at("damaged.hex") + "“ ist beschädigt, Zeile 2: Die Prüfsumme stimmt nicht."},
        {at("nicht-da.bin"), {}, "Der Abzug „" + at("nicht-da.bin") + "“ ist nicht vorhanden."},
        {dir.path().string(),
         {},
         "Der Abzug „" + dir.path().string() + "“ kann nicht gelesen werden: " + SystemErrorText(EISDIR) + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments{"--workbook", Workbook("libreoffice-biff8.xls").string(), "--verify",
                                           c.dump};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = LumEprom(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output, "lum-eprom: " + c.message + "\n"); // one line, nothing of the library
    }
}

} // namespace
} // namespace lum
