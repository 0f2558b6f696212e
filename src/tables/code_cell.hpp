#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lum {

// The byte a code cell stands for wherever a table leaves the program (the EPROM image,
// an export): its hex value (HexTextValue), an empty cell counting as 0. Nothing when the
// value is not a byte (0 ... 255), as "1FF" or "FFFF": such a cell is refused, never cut.
std::optional<std::uint8_t> CodeCellByte(std::string_view text);

// Whether a cell that is not empty holds no byte at all: no hex digit where its value
// begins ("ZZ", "G1", " "). It counts 0, as CodeCellByte reads it, but unlike an empty
// cell it was meant to hold something, so every export names it.
bool CodeCellHoldsNoByte(std::string_view text);

// What an export says of such a cell, naming the table, the character and the column:
// „Tabelle „K“, Zeichen 65, Spalte „03“: Der Code „ZZ“ ist kein Byte und zählt als 00.“
std::string NoByteCellNotice(char letter, int character, int column, std::string_view text);

// Why a code cell is refused, in German, naming the table, the character and the column:
// „Tabelle „M“, Zeichen 7, Spalte „00“: Der Code „1FF“ ist kein Byte (00 bis FF).“
std::string CodeCellRefusal(char letter, int character, int column, std::string_view text);

} // namespace lum
