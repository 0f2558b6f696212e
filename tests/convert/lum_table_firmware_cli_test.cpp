// `lum-table firmware` run as a user would.
#include "running_text_support.hpp"
#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace lum::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

CommandResult LumTable(std::vector<std::string> arguments)
{
    // The words after the script become `$0`, `$1` and so on, so texts and paths reach the tool
    // unsplit and need no quoting. `2>&1` puts error messages into the same output as the rest,
    // and `exec` replaces the shell, which leaves the tool's own exit code as the result.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", (BinDir() / "lum-table").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command);
}

class LumTableFirmware : public ::testing::Test {
protected:
    CommandResult firmware(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"firmware", "--workbook", workbook.path().string()});
        return LumTable(arguments);
    }
    TextWorkbook workbook;
    ScratchDir dir;
};

TEST_F(LumTableFirmware, WritesEachFormAsAFolder)
{
    // No `--name` is given: the sketch is named after its folder, so `laufband` yields
    // `laufband.ino` and `laufband_daten.h`.
    const fs::path sketch = dir / "laufband";
    auto out = firmware({"--table", "K", "--text", "AB", "--modules", "2", "-o", sketch.string() + "/"});
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_EQ(out.output,
              "„" + sketch.string() + "“ geschrieben: der Sketch laufband.ino für 2 Module, 33 Bytes Daten.\n");
    EXPECT_THAT(EntryNames(sketch), ElementsAre("laufband.ino", "laufband_daten.h"));

    const fs::path plain = dir / "avr";
    // In the avr form the name may differ from the folder: `bild` shows up in the data header's
    // name only.
    out = firmware({"--content", "test", "--form", "avr", "--name", "bild", "--modules", "4", "--mcu", "atmega168",
                    "--clock", "8000000", "--cs", "PD7", "--wiring", "zeilen", "-o", plain.string()});
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_THAT(EntryNames(plain), ElementsAre("Makefile", "bild_daten.h", "main.c"));
}

TEST_F(LumTableFirmware, RefusesWithoutWritingAnything)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    };
    // All cases aim at this one folder. Exit code 2 goes with options that are wrong or missing, 1
    // with a text the code page or the chip's flash cannot take.
    const fs::path folder = dir / "modul";
    const Case cases[] = {
        {"sketch in another folder",
         {"--table", "K", "--text", "A", "--name", "x", "-o", folder.string()},
         2,
         "Ein Sketch liegt in einem Ordner seines Namens"},
        {"no text", {"--table", "K", "-o", folder.string()}, 2, "„--text“ fehlt"},
        {"wiring",
         {"--table", "K", "--text", "A", "--wiring", "diagonal", "-o", folder.string()},
         2,
         "möglich sind spalten, zeilen"},
        {"character outside the code page", {"--table", "K", "--text", "AΩ", "-o", folder.string()}, 1, "„Ω“ (U+03A9)"},
        {"flash",
         {"--table", "K", "--text", std::string(1000, 'A'), "--modules", "16", "--form", "avr", "--mcu", "atmega88",
          "-o", folder.string()},
         1,
         "der ATmega88 hat 8192 Bytes"},
    };
    for (const Case& test : cases) {
        const auto out = firmware(test.arguments);
        EXPECT_EQ(out.exitCode, test.exitCode) << test.name;
        EXPECT_THAT(out.output, HasSubstr(test.message)) << test.name;
        // The parent is listed rather than the target, so even an empty `modul` left behind fails
        // the case.
        EXPECT_THAT(EntryNames(dir.path()), ElementsAre()) << test.name;
    }
}

} // namespace
} // namespace lum::test
