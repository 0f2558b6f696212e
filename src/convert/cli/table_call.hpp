#pragma once

#include "convert/character_file.hpp"
#include "convert/character_format.hpp"
#include "convert/running_text_export.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lum {

enum class TableCommand { Help, Export, Import, Text };

// What a call of lum-table asks for. Unset paths take their defaults where the program
// runs (the workbook in the program directory; output to the file named, "-" for
// standard output). The settings are those of the format's reader or writer.
struct TableCall : CharacterFileSettings {
    TableCommand command = TableCommand::Help;
    const CharacterFormat* format = FindCharacterFormat("text"); // export and import
    std::optional<std::string> workbook;
    std::optional<std::string> output; // export
    std::string input;                 // import
    bool force = false;                // import: overwrite characters that hold codes

    // Running text ("text"): the text (UTF-8) from the one table in `tables`; --name,
    // --progmem and --dot-size serve it too.
    std::string text;
    RunningTextFormat textFormat = RunningTextFormat::CHeader;
    int modules = 4;
    int speed = 100; // milliseconds per step
    bool noGap = false;
    TextMotion motion = TextMotion::ByColumn;
};

// The file an export writes when no -o names one: "LUM-K.h", "LUM-KMP.txt", ...,
// "LUM-Laufschrift.gif"
std::string DefaultExportName(const TableCall& call);

// Parses the arguments after the program name. Throws UsageError (common/command_line.hpp)
// with a German message.
TableCall ParseTableCall(const std::vector<std::string>& arguments);

extern const char* const kTableCallHelp;

} // namespace lum
