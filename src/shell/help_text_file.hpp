#pragma once

#include "common/lum_error.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// The lines of an 8-bit help text: a line ends at a carriage return, together with a
// line feed that follows it directly; a line feed on its own stays part of the line.
// A last line without a line end counts; an empty text has no lines.
std::vector<std::string> SplitHelpTextLines(std::string_view bytes);

// The text as the help windows show it: every line followed by CR LF, converted from
// Windows-1252 to UTF-8.
std::string ShownHelpText(std::string_view bytes);

// The shown text as the help box displays it, in UTF-8: each line followed by a line
// feed, which the box takes as the end of a paragraph, so CR LF leaves no stray glyph.
// A control character inside a line (a lone line feed, NUL, ...; not a tab) appears as
// kControlCharacterMark, so a lone line feed stays visibly part of its line.
std::string DisplayedHelpText(std::string_view bytes);

inline constexpr std::string_view kControlCharacterMark = "\u25A1"; // □

// The largest help text read; the delivered ones take a few kilobytes.
inline constexpr std::uint64_t kHelpTextSizeLimit = 16 * 1024 * 1024;

// Reads a help text file whole. Throws LumError (FileError) with a German message naming
// the file when it is missing, a directory or other non-regular file, larger than
// kHelpTextSizeLimit, or unreadable.
std::string ReadHelpTextFile(const std::string& path);

} // namespace lum
