#pragma once

#include <optional>
#include <string_view>

namespace lum {

// How a board joins a MAX7219's digit and segment lines to its 8 x 8 matrix.
enum class DigitLines {
    Columns, // "spalten": digit register c+1 drives column c from the left, data bit 0 the bottom row
    Rows,    // "zeilen": digit register r+1 drives row r from the top, data bit 7 the leftmost column
};

// Which end of the strip the module on the controller's DIN (module 1) stands at.
enum class ChainStart {
    Left,  // module 1 shows the leftmost eight columns
    Right, // module 1 shows the rightmost eight columns
};

// The wiring of a chain of MAX7219 modules as the user's board has it. The firmware
// maker writes its digits from it, and the chip model of the tests reads the same value
// to tell which dot a register bit lights.
struct ModuleWiring {
    DigitLines lines = DigitLines::Columns;
    bool mirroredLeftRight = false;
    bool mirroredTopBottom = false;
    ChainStart chainStart = ChainStart::Left;
    int intensity = 8;     // 0 ... 15
    int arduinoCsPin = 10; // the sketch's LOAD/CS pin
    char csPort = 'B';     // the plain AVR program's LOAD/CS pin: port letter ...
    int csBit = 2;         // ... and bit, PB2 by default
};

inline constexpr int kMaxIntensity = 15;

// A dot of one module: column 0 the leftmost, row 0 the top.
struct ModuleDot {
    int column = 0;
    int row = 0;
    friend bool operator==(ModuleDot, ModuleDot) = default;
};

// The dot that bit `bit` (0 ... 7) of digit register `digit` + 1 (digit 0 ... 7) lights.
ModuleDot DotOfDigitBit(const ModuleWiring& wiring, int digit, int bit);

// Where module `chainPosition` (0 for module 1) stands on the strip, 0 the leftmost.
int StripPlaceOf(const ModuleWiring& wiring, int chainPosition, int modules);

// The option names: "spalten", "zeilen"; "links", "rechts".
std::optional<DigitLines> DigitLinesNamed(std::string_view name);
std::optional<ChainStart> ChainStartNamed(std::string_view name);
std::string_view NameOf(DigitLines lines);
std::string_view NameOf(ChainStart start);

} // namespace lum
