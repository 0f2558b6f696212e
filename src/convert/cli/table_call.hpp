#pragma once

#include "convert/character_range.hpp"
#include "convert/psf_font.hpp"
#include "convert/running_text_export.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lum {

enum class TableCommand { Help, Export, Import, Text };
enum class CharacterFormat { CHeader, TextArt, PngSheet, ConsoleFont, AnyFont, EpromDump };

// What a call of lum-table asks for. Unset paths take their defaults where the program
// runs (the workbook in the program directory; output to the file named, "-" for
// standard output).
struct TableCall {
    TableCommand command = TableCommand::Help;
    std::string tables;    // the table letters, in the order given
    std::string bankTables; // import --format eprom: per bank a letter, or '-' to skip it
    std::uint64_t dumpOffset = 0; // import --format eprom: the dump's address of EPROM address 0
    CharacterFormat format = CharacterFormat::TextArt;
    CharacterRange range;
    std::optional<std::string> workbook;
    std::optional<std::string> output; // export
    std::string input;                 // import
    bool force = false;                // import: overwrite characters that hold codes

    // C header.
    std::optional<std::string> arrayName;
    bool progmem = false;
    bool rowBytes = false;
    bool bit7AtBottom = false;
    // PNG sheet.
    std::optional<int> dotSize;
    std::optional<int> threshold;
    // Fonts.
    PsfMapping psfMapping = PsfMapping::Automatic;
    std::optional<int> pixelSize;
    std::optional<int> baselineRow;
    std::optional<int> columnOffset;
    bool cut = false;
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
