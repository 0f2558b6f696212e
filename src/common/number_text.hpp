#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lum {

// A decimal number read from the start of a text: blanks, tabs and line feeds anywhere
// are skipped; an optional sign, digits, a decimal point and an exponent (E or D) are
// taken; reading stops at the first character that does not fit;
// no number at all gives 0. "12abc" -> 12, "1.5" -> 1.5, "1e2" -> 100.
double DecimalTextValue(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), and
// gives nothing when the result lies outside -32768 ... 32767 instead of wrapping it.
std::optional<std::int16_t> RoundToInt16(double value);

// Decimal text with a blank for the sign of a non-negative number: " 0", " 2047", "-5".
std::string DecimalTextWithSignBlank(std::int64_t value);

// A file's size as a German text tells it: "812 Bytes", "2,1 kB", "0,6 MB" (1000 bytes a
// kilobyte; one decimal, rounded).
std::string FileSizeText(std::uint64_t bytes);

} // namespace lum
