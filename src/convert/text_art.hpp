#pragma once

#include "convert/glyph_table.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace lum {

// Text art: one 8 x 8 picture per character, "#" lit and "." dark, under a header
// "= XX label" (format: src/convert/delivered/README.md). The built-in tables are
// written in it, and tables are exported to it so that a diff shows what changed.

// Reads text art (UTF-8, a leading byte order mark is skipped). fileName only serves the
// messages, which name the file and the line. Throws ConvertError.
GlyphTable ReadTextArt(std::span<const std::uint8_t> bytes, const std::string& fileName);

struct TextArtOptions {
    // Written at the top as "# " lines, one per line of the text; empty: none.
    std::string comment;
};

// Every character of the table in character order, one block each: the header
// "= XX ddd label" (number in hex and decimal, the Windows-1252 character or its name),
// the 8 picture lines and a blank line. ReadTextArt gives the table back unchanged.
std::string WriteTextArt(const GlyphTable& table, const TextArtOptions& options = {});
// WriteTextArt onto the end of text, so that several tables make one buffer.
void AppendTextArt(std::string& text, const GlyphTable& table, const TextArtOptions& options = {});

} // namespace lum
