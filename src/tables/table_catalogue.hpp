#pragma once

#include <string>
#include <string_view>

namespace lum {

// The fixed catalogue of the 26 tables; the letter of a table is TableLetter().

// "ASCII", "DEZ 0-F", "HEX 00-FF", "Würfel", "leer" for 5 ... 10, and "Bereich- 1" ...
// "Bereich- 16" for the user tables 11 ... 26. Throws std::out_of_range outside 1 ... 26.
std::string TableDescription(int tableNumber);

// Direct hexadecimal entry is possible in the user tables only.
bool IsDirectEntryPossible(int tableNumber);

// The same catalogue keyed by the caption that shows the selected table letter, by the
// character code k of its first character (its first byte; 0 for an empty caption):
// k >= 75 ("K" and beyond) is a user table. Any caption gives an answer, so the start-up
// caption "Inhalt" (k = 73) and an empty one are not user tables.
bool IsUserTableCaption(std::string_view caption);

// For k < 75 the built-in description of table k - 64, and "" where k names no built-in
// table (an empty caption, a digit, ...); for k >= 75 "Bereich-" with the number k - 74
// after one blank.
std::string CaptionTableDescription(std::string_view caption);

} // namespace lum
