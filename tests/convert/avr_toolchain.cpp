/*
 * Builds generated AVR projects with the real tools and measures the result. A test first asks
 * whether the tools are there, then builds a folder, and passes the resulting ELF file on to be
 * measured. Both kinds of build go through one shell helper, which gathers success, output and ELF
 * path into an AvrBuild. A failed build is reported in that result, so the caller has to look at
 * built before using the file.
 */
#include "avr_toolchain.hpp"

#include "support/run_command.hpp"

#include <fstream>
#include <sstream>

namespace lum::test {
namespace {

// Both paths are macros set when the tests are compiled, so moving either directory means
// configuring the tests again.
const std::filesystem::path kArduinoAvr = LUM_ARDUINO_AVR_DIR;
const std::filesystem::path kCoreBuild = LUM_ARDUINO_CORE_BUILD;

// Single quotes make the shell take spaces and dollar signs in a path literally.
std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

AvrBuild RunBuild(const std::string& commands, const std::filesystem::path& elf)
{
    const CommandResult result = RunCommand({"sh", "-c", commands + " 2>&1"});
    // Success needs exit code 0 and the ELF file in place, so commands that end well without
    // producing it still count as failed.
    return {result.exitCode == 0 && std::filesystem::exists(elf), result.output, elf};
}

} // namespace

// Stops at the first thing missing and names only that; the Arduino files matter only for a
// sketch.
std::optional<std::string> MissingAvrToolchain(bool forSketch)
{
    for (const char* program : {"avr-gcc", "avr-g++", "avr-size", "make"})
        if (!IsOnPath(program))
            return std::string(program) + " is not installed";
    if (!forSketch)
        return std::nullopt;
    if (!std::filesystem::exists(kArduinoAvr / "cores/arduino/Arduino.h"))
        return "arduino-core-avr is not installed";
    if (!std::filesystem::exists(kCoreBuild / "core.a"))
        return "the Arduino core was not built for the tests";
    return std::nullopt;
}

AvrBuild BuildAvrFolder(const std::filesystem::path& folder, const std::string& name)
{
    // A CC given on make's command line overrides the one set in the Makefile, which is how
    // -Werror gets in without editing the folder.
    return RunBuild("make -s -C " + Quote(folder) + " 'CC=avr-gcc -Werror'", folder / (name + ".elf"));
}

AvrBuild BuildSketchFolder(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path build = folder / "build";
    std::filesystem::create_directories(build);
    {
        std::ifstream ino(folder / (name + ".ino"));
        std::stringstream text;
        text << ino.rdbuf();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the compiler reads it. The #line directive makes messages point into the .ino
        // file, not the copy.
        std::ofstream(build / (name + ".ino.cpp"))
            << "#include <Arduino.h>\n#line 1 \"" << (folder / (name + ".ino")).string() << "\"\n"
            << text.str();
    }
    const std::string defs = " -mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10819 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR";
    const std::string includes = " -I" + Quote(kArduinoAvr / "cores/arduino") + " -I"
                                 + Quote(kArduinoAvr / "variants/standard") + " -I"
                                 + Quote(kArduinoAvr / "libraries/SPI/src") + " -I" + Quote(folder);
    const std::filesystem::path source = build / (name + ".ino.cpp");
    const std::filesystem::path object = build / (name + ".ino.cpp.o");
    const std::filesystem::path elf = build / (name + ".elf");
    const std::string compile = "avr-g++ -c -g -Os -Wall -Wextra -Werror -std=gnu++11 -fpermissive -fno-exceptions"
                                " -ffunction-sections -fdata-sections -fno-threadsafe-statics -flto"
                                + defs + includes + " " + Quote(source) + " -o " + Quote(object);
    // The core archive follows the objects because the linker takes from an archive what earlier
    // inputs still need.
    const std::string link =
        "avr-gcc -Wall -Wextra -Os -g -flto -fuse-linker-plugin -Wl,--gc-sections -mmcu=atmega328p -o " + Quote(elf)
        + " " + Quote(object) + " " + Quote(kCoreBuild / "SPI.o") + " " + Quote(kCoreBuild / "core.a") + " -lm";
    return RunBuild(compile + " && " + link, elf);
}

AvrSize MeasureAvrSize(const std::filesystem::path& elf)
{
    const CommandResult result = RunCommand({"avr-size", "-A", elf.string()});
    AvrSize size;
    std::istringstream lines(result.output);
    std::string section;
    std::uint32_t bytes = 0;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        // Skips blank lines and headings, where the second word is no number. The total line does
        // parse, but its name matches no section below.
        if (!(fields >> section >> bytes))
            continue;
        if (section == ".text" || section == ".data")
            size.flash += bytes;
        // .data counts twice, since its start values lie in flash and are copied to RAM: .text
        // 1000, .data 20 and .bss 100 give flash 1020 and ram 120.
        if (section == ".data" || section == ".bss")
            size.ram += bytes;
    }
    return size;
}

} // namespace lum::test
