// EPROM dumps as a programmer gives them back: binary, Intel HEX and S-record.
#include "convert/convert_error.hpp"
#include "convert/eprom_dump.hpp"
#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace lum {
namespace {

namespace fs = std::filesystem;

// A literal passed here ends at its first NUL, so contents with zero bytes are built as vectors
// instead.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    // Binary mode keeps line ends as they are. A file that cannot be opened yields an empty
    // vector, which the callers see as a failed comparison.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t OpenDescriptorCount()
{
    // The directory iterator holds a descriptor of its own and counts it too. Two results can
    // still be compared, because each contains that same extra one.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Whatever the process writes to its standard output and standard error while the object
// lives, kept in an in-memory file instead of reaching the terminal.
class CapturedOutput {
public:
    // Works on descriptors 1 and 2 and not on the C++ streams, so output written by a C library is
    // caught as well. The originals are duplicated first, or there would be no way back to the
    // terminal.
    CapturedOutput() : file_(memfd_create("captured-output", MFD_CLOEXEC)), out_(dup(1)), err_(dup(2))
    {
        // Text still waiting in the stdio buffers belongs to the time before, so it has to leave
        // for the old target before the switch.
        std::fflush(nullptr);
        dup2(file_, 1);
        dup2(file_, 2);
    }
    ~CapturedOutput()
    {
        // The originals must be back in place before their duplicates are closed. After a call of
        // text() this happens a second time, which changes nothing.
        restore();
        close(out_);
        close(err_);
        close(file_);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::string text()
    {
        // Ends the capture: what is written after this call reaches the terminal again. Restoring
        // also flushes, so the size taken below covers everything.
        restore();
        // Both redirected descriptors share one file position, so standard output and standard
        // error follow each other in the file and its end is the length of both together.
        std::string text(static_cast<std::size_t>(lseek(file_, 0, SEEK_END)), '\0');
        if (!text.empty() && pread(file_, text.data(), text.size(), 0) < 0)
            text = "(unreadable)";
        return text;
    }

private:
    void restore()
    {
        // Flushing has to come before the switch back, otherwise buffered text would miss the file
        // and appear on the terminal.
        std::fflush(nullptr);
        dup2(out_, 1);
        dup2(err_, 2);
    }
    // Members are initialised in this order, whatever the constructor's list says; each one owns a
    // descriptor that the destructor closes.
    int file_, out_, err_;
};

TEST(EpromDump, ImagesWrittenByLumEpromReadBackInEveryFormat)
{
    test::ScratchDir dir;
    struct Case {
        const char* type;
        const char* banks;
        std::size_t size;
    };
    // A bank is 256 characters of 8 bytes, 2048 in all, so a 2764 holds four of them. The two
    // larger types name fewer banks than they hold, and the image still has the full size of the
    // chip.
    const Case cases[] = {{"2764", "K,A,Z,B", 8192}, {"27128", "C,A,F,E", 16384}, {"27256", "D,E,A,D,B,E,E,F", 32768}};
    // "bin" has to stay first: its content is the reference that the two text formats are compared
    // with.
    const struct {
        const char* option;
        DumpFormat format;
    } formats[] = {{"bin", DumpFormat::Binary}, {"ihex", DumpFormat::IntelHex}, {"srec", DumpFormat::MotorolaSRecord}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> binary;
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(c.type) + " " + f.option);
            const fs::path file = dir / (std::string(c.type) + "." + f.option);
            const auto written =
                test::RunCommand({(test::BinDir() / "lum-eprom").string(), "--workbook",
                                  (test::FixturesDir() / "workbooks" / "libreoffice-biff8.xls").string(), "--type",
                                  c.type, "--banks", c.banks, "--format", f.option, "-o", file.string()});
            // Ends the whole test, since without the written file the comparisons below would mean
            // nothing.
            ASSERT_EQ(written.exitCode, 0) << written.output;
            const std::vector<std::uint8_t> content = ReadBytes(file);
            if (f.format == DumpFormat::Binary)
                binary = content;
            // Each file is read twice, once with the format left to the reader and once with it
            // named, and both must give the same result.
            for (DumpFormat asked : {DumpFormat::Auto, f.format}) {
                const EpromDump dump = ReadEpromDump(content, asked, file.string());
                EXPECT_EQ(dump.type.chipName(), c.type);
                EXPECT_EQ(dump.format, f.format);
                EXPECT_EQ(dump.bytes.size(), c.size);
                EXPECT_TRUE(dump.bytes == binary) << "the bytes differ from the binary image";
            }
        }
    }
}

// Blank areas are left out of a text dump; they read as erased cells.
TEST(EpromDump, TextDumpsTakeTheSmallestEpromAndFillWhatTheyLeaveOutWithFF)
{
    struct Case {
        const char* name;
        std::string text;
        std::string_view chip;
        std::vector<std::pair<std::size_t, std::uint8_t>> data; // every byte that is not FF
    };
    // In :0400100001020304E2 the fields are 4 bytes, address 0010, type 00, the data and a
    // checksum that brings the sum to a multiple of 256: 1E + E2 = 100. The segment record
    // multiplies its value by 16, so 0700 gives 7000, and 7000 + 0FF0 = 7FF0. The chip follows
    // from the highest address: 1FFF still fits a 2764, 2000 needs a 27128 and 4000 a 27256.
    const Case cases[] = {
        {"HEX, four bytes at 0010",
         ":0400100001020304E2\n:00000001FF\n",
         "2764",
         {{0x10, 1}, {0x11, 2}, {0x12, 3}, {0x13, 4}}},
        {"HEX up to the last byte of a 2764", ":011FFF005A87\r\n:00000001FF\r\n", "2764", {{0x1FFF, 0x5A}}},
        {"HEX with an empty data record", ":00001000F0\n:0100000033CC\n:00000001FF\n", "2764", {{0x0000, 0x33}}},
        {"HEX, one byte past a 2764", ":01200000A53A\n:00000001FF\n", "27128", {{0x2000, 0xA5}}},
        {"HEX, segment 0700 puts 0FF0 at 7FF0",
         ":020000020700F5\n:020FF0001122CC\n:00000001FF\n",
         "27256",
         {{0x7FF0, 0x11}, {0x7FF1, 0x22}}},
        {"S-record without header, S1 at 4000",
         "S1054000C33CBB\nS9030000FC\n",
         "27256",
         {{0x4000, 0xC3}, {0x4001, 0x3C}}},
        {"S-record ending with its count record, as srec_cat writes it",
         "S1040FFF7776\r\nS5030001FB\r\n",
         "2764",
         {{0x0FFF, 0x77}}},
        {"S-records S2 and S3 with header",
         "S007000044554D50C2\nS208007FFC090807065E\nS306000001234293\nS9030000FC\n",
         "27256",
         {{0x0123, 0x42}, {0x7FFC, 9}, {0x7FFD, 8}, {0x7FFE, 7}, {0x7FFF, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EpromDump dump = ReadEpromDump(Bytes(c.text), DumpFormat::Auto, "abzug");
        EXPECT_EQ(dump.type.chipName(), c.chip);
        // Starts from an erased chip and sets only the listed cells, so a byte the reader puts
        // anywhere else is noticed as well.
        std::vector<std::uint8_t> expected(dump.type.imageSize(), 0xFF);
        for (const auto& [address, byte] : c.data)
            expected.at(address) = byte;
        EXPECT_TRUE(dump.bytes == expected);
    }
}

// What programmer software and srec_info take: the reader must take it too.
TEST(EpromDump, TextDumpsAsProgrammersWriteThemAreRead)
{
    // The UTF-8 byte order mark, which some editors put before the first record.
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string text;
        DumpFormat format;
        std::vector<std::pair<std::size_t, std::uint8_t>> data; // every byte that is not FF
    };
    // Each entry departs from the plain form in one way, and one combines three: a byte order
    // mark, bare CR as line end and a closing Ctrl-Z, the old end mark of text files. Two S-record
    // texts stop without an end record and are still complete, while the HEX texts all carry
    // theirs.
    const Case cases[] = {
        {"S-record without its end record",
         "S007000044554D50C2\nS10B0000DEADBEEF01020304B2\n",
         DumpFormat::MotorolaSRecord,
         {{0, 0xDE}, {1, 0xAD}, {2, 0xBE}, {3, 0xEF}, {4, 1}, {5, 2}, {6, 3}, {7, 4}}},
        {"S19 ending in Ctrl-Z", "S104000033C8\r\nS9030000FC\r\n\x1A", DumpFormat::MotorolaSRecord, {{0, 0x33}}},
        {"S19 padded with Ctrl-Z", "S104000033C8\r\nS9030000FC\x1A\x1A\x1A", DumpFormat::MotorolaSRecord, {{0, 0x33}}},
        {"HEX with a byte-order mark",
         bom + ":0400100001020304E2\r\n:00000001FF\r\n",
         DumpFormat::IntelHex,
         {{0x10, 1}, {0x11, 2}, {0x12, 3}, {0x13, 4}}},
        {"HEX with CR line ends",
         ":0400100001020304E2\r:011FFF005A87\r:00000001FF\r",
         DumpFormat::IntelHex,
         {{0x10, 1}, {0x11, 2}, {0x12, 3}, {0x13, 4}, {0x1FFF, 0x5A}}},
        {"HEX with all three", bom + ":0100000033CC\r:00000001FF\r\x1A", DumpFormat::IntelHex, {{0, 0x33}}},
        {"S-record with CR line ends, no end record",
         "S104000033C8\rS104000133C7",
         DumpFormat::MotorolaSRecord,
         {{0, 0x33}, {1, 0x33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Naming the format must not make the reader stricter than recognising it does.
        for (DumpFormat asked : {DumpFormat::Auto, c.format}) {
            const EpromDump dump = ReadEpromDump(Bytes(c.text), asked, "abzug");
            EXPECT_EQ(dump.format, c.format);
            // All addresses here lie below 2000, so each dump is a 2764 with 8192 bytes.
            std::vector<std::uint8_t> expected(8192, 0xFF);
            for (const auto& [address, byte] : c.data)
                expected.at(address) = byte;
            EXPECT_TRUE(dump.bytes == expected);
        }
    }
}

// A text dump in a format of its own is told apart from a binary of the wrong size.
TEST(EpromDump, TextsInOtherFormatsAreNotRecognised)
{
    // The sample files come from this tool, so without it there is nothing to check.
    if (!test::IsOnPath("srec_cat"))
        GTEST_SKIP() << "no srec_cat";
    test::ScratchDir dir;
    // 64 bytes are enough because only the kind of text matters. The factor 37 spreads the values,
    // so the records hold more than a run of equal bytes.
    std::vector<std::uint8_t> image(64);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 37);
    // The temporary stream closes at the end of the statement, so srec_cat finds the complete
    // file.
    std::ofstream((dir / "image.bin").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    const std::string message = " ist eine Textdatei in einem anderen Format: Format nicht erkannt. Gelesen werden "
                                "Intel-HEX (I8HEX, I16HEX, I32HEX), Motorola-S-Record (S19, S28, S37) und rohe "
                                "Abzüge von 8192, 16384 oder 32768 Bytes.";
    // These are options of srec_cat and name the output format; they double as the ending of the
    // file name, which keeps the files apart.
    for (const char* format : {"-tektronix", "-tektronix-extended", "-mos-tech", "-ascii-hex", "-intel16"}) {
        SCOPED_TRACE(format);
        const fs::path file = dir / (std::string("dump") + format);
        // Without a written file the reader would see empty content and complain for another
        // reason, so the test stops here.
        ASSERT_EQ(test::RunCommand({"srec_cat", (dir / "image.bin").string(), "-binary", "-o", file.string(), format})
                      .exitCode,
                  0);
        try {
            // The name passed in appears only in the message; the bytes come from the file just
            // written.
            ReadEpromDump(ReadBytes(file), DumpFormat::Auto, "d.txt");
            ADD_FAILURE() << "read without complaint";
        } catch (const ConvertError& error) {
            EXPECT_EQ(error.what(), "Die Datei „d.txt“" + message);
        }
    }
}

TEST(EpromDump, TheFormatIsRecognisedFromTheFirstLine)
{
    // Size and first character pull in different directions here: a colon suggests HEX, while 8192
    // bytes is exactly a 2764. What follows the colon is no record, so binary wins.
    std::vector<std::uint8_t> colonThenBinary(8192, 0x00);
    colonThenBinary[0] = ':'; // a column byte 3A, as a character may well begin
    // The same for S-records: "S1" is followed by FF bytes and not by hex digits.
    std::vector<std::uint8_t> sThenBinary(8192, 0xFF);
    sThenBinary[0] = 'S';
    sThenBinary[1] = '1';
    // The opposite case: 32 characters of valid HEX, filled up with 8160 line ends to the size of
    // a 2764. The first line is a real record, so it counts as text in spite of its size.
    std::vector<std::uint8_t> hexLineInBinary(8192, '\n');
    const std::string line = ":0400100001020304E2\n:00000001FF\n";
    std::copy(line.begin(), line.end(), hexLineInBinary.begin());

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DumpFormat asked;
        DumpFormat read;
        std::size_t size;
    };
    // The last two entries share their bytes. Asking for Binary switches the recognition off and
    // returns the text itself as the content of the chip.
    const Case cases[] = {
        {"HEX after blank lines", Bytes("\r\n\n:0400100001020304E2\n:00000001FF\n"), DumpFormat::Auto,
         DumpFormat::IntelHex, 8192},
        {"S-record", Bytes("S1054000C33CBB\nS9030000FC"), DumpFormat::Auto, DumpFormat::MotorolaSRecord, 32768},
        {"binary beginning with ':'", colonThenBinary, DumpFormat::Auto, DumpFormat::Binary, 8192},
        {"binary beginning with \"S1\"", sThenBinary, DumpFormat::Auto, DumpFormat::Binary, 8192},
        {"HEX text of 8192 bytes", hexLineInBinary, DumpFormat::Auto, DumpFormat::IntelHex, 8192},
        {"HEX text of 8192 bytes read as binary", hexLineInBinary, DumpFormat::Binary, DumpFormat::Binary, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EpromDump dump = ReadEpromDump(c.bytes, c.asked, "abzug");
        EXPECT_EQ(dump.format, c.read);
        EXPECT_EQ(dump.bytes.size(), c.size);
        // Only a binary dump returns its input unchanged; a text dump holds the decoded bytes, so
        // comparing it with the input would fail.
        if (c.read == DumpFormat::Binary) {
            EXPECT_TRUE(dump.bytes == c.bytes);
        }
    }
}

TEST(EpromDump, DamagedOrUnfitDumpsAreRefusedNamingFileAndPlace)
{
    // Ends several of the messages below; kept apart so that the three sizes are written once.
    const std::string sizes = "; ein EPROM-Abzug hat 8192 (2764), 16384 (27128) oder 32768 Bytes (27256).";
    const std::string hex = "Die Intel-HEX-Datei „d.hex“";
    const std::string srec = "Die S-Record-Datei „d.hex“";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DumpFormat format;
        std::string message;
    };
    // The wrong checksum sits in the third record: 01 + 20 + A5 = C6 needs 3A, and the line says
    // 3B. Four bytes from 7FFE reach 8001, past the largest chip. The overlap is reported at its
    // first repeated address: 0010 to 0013 are taken, so 0012 is named. An empty file is judged by
    // its size when the format is left open, and as a text without data when HEX is asked for. The
    // 65536 zero bytes fail because their surplus is not erased.
    const Case cases[] = {
        {"empty", {}, DumpFormat::Auto, "Die Datei „d.hex“ ist leer" + sizes},
        {"size of no EPROM", std::vector<std::uint8_t>(5000, 0xFF), DumpFormat::Auto,
         "Die Datei „d.hex“ hat 5000 Bytes" + sizes},
        {"larger than a 27256, nothing erased", std::vector<std::uint8_t>(65536, 0x00), DumpFormat::Binary,
         "Die Datei „d.hex“ hat 65536 Bytes" + sizes},
        {"bad checksum", Bytes(":0400100001020304E2\n:011FFF005A87\n:01200000A53B\n:00000001FF\n"), DumpFormat::Auto,
         hex + " ist beschädigt, Zeile 3: Die Prüfsumme stimmt nicht."},
        {"S-record cut in a line", Bytes("S007000044554D50C2\nS10B0000DEADBEEF01"), DumpFormat::Auto,
         srec
             + " ist beschädigt, Zeile 2: Die Zeile ist unvollständig oder enthält ein Zeichen, das keine "
               "Hex-Ziffer ist."},
        {"HEX cut after a line", Bytes(":0400100001020304E2\n"), DumpFormat::Auto,
         hex + " ist unvollständig: Der Schlusssatz :00000001FF fehlt."},
        {"HEX without data", Bytes(":00000001FF\n"), DumpFormat::Auto, hex + " enthält keine Daten."},
        {"S-record without data", Bytes("S007000044554D50C2\nS9030000FC\n"), DumpFormat::Auto,
         srec + " enthält keine Daten."},
        {"empty, read as HEX", {}, DumpFormat::IntelHex, hex + " enthält keine Daten."},
        {"HEX past 7FFF", Bytes(":0400100001020304E2\n:047FFE000102030475\n:00000001FF\n"), DumpFormat::Auto,
         hex
             + ", Zeile 2: Die Daten von Adresse 7FFE bis 8001 gehen über das Ende des größten EPROMs hinaus (27256, "
               "Adressen 0000 bis 7FFF)."},
        {"HEX past 64K", Bytes(":020000040001F9\n:0100000033CC\n:00000001FF\n"), DumpFormat::Auto,
         hex
             + ", Zeile 2: Die Adresse 10000 liegt hinter dem Ende des größten EPROMs (27256, Adressen 0000 bis "
               "7FFF)."},
        {"overlapping HEX records", Bytes(":0400100001020304E2\n:02001200AABB87\n:00000001FF\n"), DumpFormat::Auto,
         hex + ", Zeile 2: Die Adresse 0012 kommt schon in einem früheren Datensatz vor."},
        {"S-record given twice", Bytes("S1040FFF7776\nS1040FFF7776\nS9030000FC\n"), DumpFormat::Auto,
         srec + ", Zeile 2: Die Adresse 0FFF kommt schon in einem früheren Datensatz vor."},
        {"a line that is no record", Bytes(":0400100001020304E2\nLUM\n:00000001FF\n"), DumpFormat::Auto,
         hex + " ist beschädigt, Zeile 2: Die Zeile ist kein Datensatz."},
        {"unknown HEX record type", Bytes(":0400000A01020304E8\n:00000001FF\n"), DumpFormat::Auto,
         hex + " ist beschädigt, Zeile 1: Die Satzart ist unbekannt."},
        {"wrong S5 count", Bytes("S1040FFF7776\nS5030002FA\nS9030000FC\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 2: Die Zahl der Datensätze im Zählsatz (S5 oder S6) stimmt nicht."},
        {"S-record ending with a wrong count", Bytes("S1040FFF7776\nS5030002FA\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 2: Die Zahl der Datensätze im Zählsatz (S5 oder S6) stimmt nicht."},
        // Reasons the library words in English, each in German.
        {"address record of the wrong length", Bytes(":0100000201FC\n:0100000033CC\n:00000001FF\n"), DumpFormat::Auto,
         hex + " ist beschädigt, Zeile 1: Das Längenfeld passt nicht zur Satzart."},
        {"a line longer than its record", Bytes(":0100000033CCFF\n:00000001FF\n"), DumpFormat::Auto,
         hex + " ist beschädigt, Zeile 1: Die Zeile geht über das Ende ihres Datensatzes hinaus."},
        {"two records on one line", Bytes(":0100000033CC:00000001FF\n"), DumpFormat::Auto,
         hex + " ist beschädigt, Zeile 1: Die Zeile geht über das Ende ihres Datensatzes hinaus."},
        {"end record with data", Bytes(":0100000033CC\n:01000001FFFF\n"), DumpFormat::Auto,
         hex + " ist beschädigt, Zeile 2: Der Schlusssatz darf keine Daten enthalten."},
        {"start address given twice", Bytes(":0400000500000000F7\n:0400000500000000F7\n:00000001FF\n"),
         DumpFormat::Auto, hex + " ist beschädigt, Zeile 2: Die Startadresse kommt ein zweites Mal vor."},
        {"S0 header with an address", Bytes("S00300FFFD\nS104000033C8\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 1: Der Kopfsatz (S0) hat eine Adresse, die nicht 0000 ist."},
        {"S0 header twice", Bytes("S104000033C8\nS0030000FC\nS0030000FC\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 2: Der Kopfsatz (S0) kommt ein zweites Mal vor."},
        {"data after the end record", Bytes("S104000033C8\nS9030000FC\nS104000133C7\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 3: Nach dem Schlusssatz folgen weitere Datensätze."},
        {"end record twice", Bytes("S104000033C8\nS9030000FC\nS9030000FC\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 3: Der Schlusssatz kommt ein zweites Mal vor."},
        {"S9 with data", Bytes("S104000033C8\nS9040000FFFC\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 2: Der Schlusssatz enthält Daten."},
        {"CR line ends keep the line numbers", Bytes(":0100000033CC\r:0100010033CB\r:0100020033CB\r:00000001FF\r"),
         DumpFormat::Auto, hex + " ist beschädigt, Zeile 3: Die Prüfsumme stimmt nicht."},
        {"Ctrl-Z before the last record", Bytes("S104000033C8\n\x1AS104000133C7\n"), DumpFormat::Auto,
         srec + " ist beschädigt, Zeile 2: Die Zeile ist kein Datensatz."},
        {"binary read as S-record", std::vector<std::uint8_t>(8192, 0xFF), DumpFormat::MotorolaSRecord,
         srec + " ist beschädigt, Zeile 1: Die Zeile ist kein Datensatz."},
    };
    // Counted before the loop and again after it, when the descriptors of each CapturedOutput are
    // closed, so a difference comes from the reader.
    const std::size_t descriptors = OpenDescriptorCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must exist before the reader runs. A failure reported inside the try block is captured
        // too and then turns up in the comparison with the empty text below.
        CapturedOutput output;
        try {
            ReadEpromDump(c.bytes, c.format, "d.hex");
            ADD_FAILURE() << "read without complaint";
        } catch (const ConvertError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(output.text(), ""); // the library says nothing on the terminal
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "a refused dump leaves a file open";
}

// A dump whose EPROM does not start at address 0 of the file, and binaries from a
// programmer buffer larger than the EPROM.
TEST(EpromDump, AnOffsetAndALargerErasedBinaryPlaceTheEprom)
{
    // The header and the body are both zero, so only the two marked cells show whether exactly 16
    // bytes were skipped: one at the first address of the chip, one at its last.
    std::vector<std::uint8_t> withHeader(16 + 16384, 0x00);
    withHeader[16] = 0x42;         // EPROM address 0
    withHeader[16 + 16383] = 0x24; // the last byte of a 27128
    // Four times the size of a larger 27128, with content only up to 1FFF, as a reader with a
    // fixed buffer saves it.
    std::vector<std::uint8_t> buffer(65536, 0xFF);
    buffer[0] = 0x11;
    buffer[8191] = 0x22; // a 2764's content, the rest erased
    // 40000 bytes after the header are no chip size. The last byte that is not FF lies at 16383 of
    // the chip, so a 27128 is the smallest that holds it.
    std::vector<std::uint8_t> shiftedBuffer(100 + 40000, 0xFF);
    shiftedBuffer[100 + 16383] = 0x33; // a 27128 after 100 bytes of header
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // First the address in the file where the EPROM begins, then the chosen type, which may
        // stay empty and leave the choice to the reader.
        DumpPlacement placement;
        std::string_view chip;
        std::vector<std::pair<std::size_t, std::uint8_t>> data; // every byte that differs from the fill
        // Not always FF: the dump with the header is full of zeros, and a wrong fill would hide a
        // shifted start.
        std::uint8_t fill;
        std::vector<std::string> notes;
    };
    // A surplus may be cut off only when it is all FF, and then a note says so. The note gives
    // addresses of the file: after a header of 100 bytes the 27128 ends before 100 + 16384 =
    // 16484, hex 4064. The 32768 byte buffer shows what choosing does: with no type it stays a
    // 27256 without a note, although its upper part is erased, while a chosen 2764 shortens it to
    // 8192 bytes.
    const Case cases[] = {
        {"HEX at 8000",
         Bytes(":020000040000FA\n:0280000011224B\n:00000001FF\n"),
         {0x8000, {}},
         "2764",
         {{0, 0x11}, {1, 0x22}},
         0xFF,
         {}},
        {"S-record S2 at 10000", Bytes("S206010000C33CF9\n"), {0x10000, {}}, "2764", {{0, 0xC3}, {1, 0x3C}}, 0xFF, {}},
        {"HEX below 64 KiB taken as the chosen EPROM",
         Bytes(":0100000033CC\n:00000001FF\n"),
         {0, EpromType(2)},
         "27256",
         {{0, 0x33}},
         0xFF,
         {}},
        {"binary after a header", withHeader, {16, {}}, "27128", {{0, 0x42}, {16383, 0x24}}, 0x00, {}},
        {"64 KiB buffer of a 2764",
         buffer,
         {},
         "2764",
         {{0, 0x11}, {8191, 0x22}},
         0xFF,
         {"Die Datei „abzug“ hat 65536 Bytes; ab Adresse 2000 ist alles gelöscht (FF): gelesen als 2764 mit 8192 "
          "Bytes."}},
        {"64 KiB buffer, a 27256 chosen",
         buffer,
         {0, EpromType(2)},
         "27256",
         {{0, 0x11}, {8191, 0x22}},
         0xFF,
         {"Die Datei „abzug“ hat 65536 Bytes; ab Adresse 8000 ist alles gelöscht (FF): gelesen als 27256 mit 32768 "
          "Bytes."}},
        {"27256-sized buffer, a 2764 chosen",
         std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 32768),
         {0, EpromType(0)},
         "2764",
         {{0, 0x11}, {8191, 0x22}},
         0xFF,
         {"Die Datei „abzug“ hat 32768 Bytes; ab Adresse 2000 ist alles gelöscht (FF): gelesen als 2764 mit 8192 "
          "Bytes."}},
        {"27256-sized buffer, nothing chosen",
         std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 32768),
         {},
         "27256",
         {{0, 0x11}, {8191, 0x22}},
         0xFF,
         {}},
        {"buffer after a header",
         shiftedBuffer,
         {100, {}},
         "27128",
         {{16383, 0x33}},
         0xFF,
         {"Die Datei „abzug“ hat ab Adresse 0064 40000 Bytes; ab Adresse 4064 ist alles gelöscht (FF): gelesen als "
          "27128 mit 16384 Bytes."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EpromDump dump = ReadEpromDump(c.bytes, DumpFormat::Auto, "abzug", c.placement);
        EXPECT_EQ(dump.type.chipName(), c.chip);
        std::vector<std::uint8_t> expected(dump.type.imageSize(), c.fill);
        for (const auto& [address, byte] : c.data)
            expected.at(address) = byte;
        EXPECT_TRUE(dump.bytes == expected);
        // Compared in every case, so a dump read without shortening must bring an empty list.
        EXPECT_EQ(dump.notes, c.notes);
    }

    // The limits move with the offset: from 10000 a 27256 ends at 17FFF, so data at 18000 is
    // outside. An offset of 8192 in a file of 8192 bytes leaves nothing to read, and an offset of
    // 1 leaves 8191 bytes, which no chip has.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint64_t offset;
        std::string message;
    } refused[] = {
        {"HEX data before the offset", Bytes(":0280000011224B\n:01100000AA45\n:00000001FF\n"), 0x8000,
         "Die Intel-HEX-Datei „abzug“, Zeile 2: Die Adresse 1000 liegt vor der Anfangsadresse 8000 des EPROMs."},
        {"S-record past the largest EPROM from the offset", Bytes("S206018000010275\n"), 0x10000,
         "Die S-Record-Datei „abzug“, Zeile 1: Die Daten von Adresse 18000 bis 18001 gehen über das Ende des größten "
         "EPROMs hinaus (27256, Adressen 10000 bis 17FFF)."},
        {"offset past the binary", std::vector<std::uint8_t>(8192, 0x00), 8192,
         "Die Datei „abzug“ hat 8192 Bytes; die Anfangsadresse 2000 liegt hinter ihrem Ende."},
        {"binary whose rest after the offset has no EPROM's size", std::vector<std::uint8_t>(8192, 0x00), 1,
         "Die Datei „abzug“ hat 8191 Bytes; ein EPROM-Abzug hat 8192 (2764), 16384 (27128) oder 32768 Bytes "
         "(27256)."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        try {
            // The type stays open, so the messages name the limits of the largest EPROM and not of
            // a chosen one.
            ReadEpromDump(r.bytes, DumpFormat::Auto, "abzug", {r.offset, {}});
            ADD_FAILURE() << "read without complaint";
        } catch (const ConvertError& error) {
            EXPECT_EQ(error.what(), r.message);
        }
    }
}

TEST(EpromDump, BanksAreTablesOfTheirCharacters)
{
    // Built by hand and without a reader, so the test depends on the cutting into banks alone. The
    // vector must have the size of the chip, here 8 banks of 2048 bytes.
    EpromDump dump{EpromType(1), std::vector<std::uint8_t>(16384, 0x00), DumpFormat::Binary};
    dump.bytes[0] = 0x01;     // bank 0, character 0, column 0
    dump.bytes[7] = 0x80;     // bank 0, character 0, column 7
    // The index is bank * 2048 + character * 8 + column: 2048 + 520 + 3 = 2571. The last one
    // checks the far end: 7 * 2048 + 255 * 8 + 7 = 16383.
    dump.bytes[2571] = 0x3E;  // bank 1, character 65, column 3
    dump.bytes[16383] = 0xFF; // bank 7, character 255, column 7
    const std::vector<GlyphTable> banks = DumpBanks(dump);
    // Stops the test on a wrong count, because the lines below index up to bank 7.
    ASSERT_EQ(banks.size(), 8u);
    for (const GlyphTable& bank : banks)
        EXPECT_EQ(bank.size(), 256u);
    EXPECT_EQ(banks[0].at(0), (CharacterCode{0x01, 0, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(banks[1].at(65), (CharacterCode{0, 0, 0, 0x3E, 0, 0, 0, 0}));
    EXPECT_EQ(banks[7].at(255), (CharacterCode{0, 0, 0, 0, 0, 0, 0, 0xFF}));
    // The characters just before the marked ones must stay dark; a cut that is off by one
    // character would show up here.
    EXPECT_EQ(banks[1].at(64), CharacterCode{});
    EXPECT_EQ(banks[7].at(254), CharacterCode{});
}

} // namespace
} // namespace lum
