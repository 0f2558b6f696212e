#pragma once

#include "common/eprom_type.hpp"
#include "convert/dump_format.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lum {

// What a call of lum-eprom asks for. Unset paths take their defaults where the program
// runs (the workbook the windows use, the image beside the workbook).
struct EpromCliOptions {
    std::optional<std::string> workbook;
    EpromType type{0};
    std::string bankLetters; // one letter per bank of the type, "A" where none was given
    DumpFormat format = DumpFormat::Binary;
    bool formatGiven = false; // with --verify, the dump's format; else it is recognised
    std::optional<std::string> output;
    // A dump read back from a programmed EPROM, compared with the image instead of
    // writing one.
    std::optional<std::string> verify;
    // With --verify: the address of the dump that is EPROM address 0.
    std::uint64_t dumpOffset = 0;
};

// Parses the arguments after the program name. Throws UsageError (common/command_line.hpp)
// with a German message.
EpromCliOptions ParseEpromCliOptions(const std::vector<std::string>& arguments);

// The image's default file name beside the workbook: "EPR-COD", with ".hex" or ".srec"
// for the text formats so that a text file never takes the raw image's name.
std::string DefaultImageName(DumpFormat format);

extern const char* const kEpromCliHelp;

} // namespace lum
