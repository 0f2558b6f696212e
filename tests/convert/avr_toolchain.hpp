#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lum::test {

// Why the AVR toolchain cannot build here (avr-gcc, make and, for a sketch, the Arduino
// core built for the tests), or nothing when it can.
std::optional<std::string> MissingAvrToolchain(bool forSketch);

struct AvrBuild {
    bool built = false;
    std::string log; // the compiler's messages
    std::filesystem::path elf;
};

// The plain AVR folder built with its own Makefile, warnings as errors.
AvrBuild BuildAvrFolder(const std::filesystem::path& folder, const std::string& name);

// The sketch folder built as arduino-builder builds it for an Arduino Uno: NAME.ino as
// C++ after <Arduino.h>, with -Wall -Wextra -Werror, linked with the core and the SPI
// library compiled beside it.
AvrBuild BuildSketchFolder(const std::filesystem::path& folder, const std::string& name);

struct AvrSize {
    std::uint32_t flash = 0; // .text + .data
    std::uint32_t ram = 0;   // .data + .bss
};
AvrSize MeasureAvrSize(const std::filesystem::path& elf);

} // namespace lum::test
