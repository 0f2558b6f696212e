#pragma once

#include "common/character_code.hpp"
#include "convert/glyph_table.hpp"
#include "convert/table_import.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace lum {

// Characters as text on the clipboard, where a user may also type them by hand.

// One character: its eight bytes as a comment line ("# 18 24 42 81 81 42 24 18"), then
// its text art, so that a text editor shows the picture and a source file can take the
// bytes. Reads back as the character.
std::string CharacterClipboardText(std::uint8_t number, const CharacterCode& code);

// Characters of table `letter` (a copied range): their text art under a comment that
// names the table and the numbers. Reads back as the same characters.
std::string CharactersClipboardText(char letter, const GlyphTable& characters);

// Text art of one or more characters, or eight hex bytes ("18 24 42 81 81 42 24 18":
// blanks, line ends or commas between them, each with or without "0x", digits of either
// case), which give one character numbered 0. Anything else throws ConvertError with a
// German message that says what the clipboard holds and what it should.
GlyphTable ReadClipboardCharacters(std::string_view text);

// The same for a place that takes one character (the mask, the entry fields): more than
// one is refused with ConvertError too.
CharacterCode ReadClipboardCharacter(std::string_view text);

// Pasted characters for the table `letter` from character `first` on, with the gaps
// between their numbers kept. ConvertError when they would run past character 255.
TableImport PlaceCharacters(const GlyphTable& characters, char letter, std::uint8_t first);

} // namespace lum
