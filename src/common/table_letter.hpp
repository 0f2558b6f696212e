#pragma once

#include <string>

namespace lum {

inline constexpr int kTableCount = 26;
inline constexpr int kFirstUserTable = 11; // "K"
// Every table holds one record per character, in the order of the character numbers.
inline constexpr int kCharactersPerTable = 256;

// "A" ... "Z" for table number 1 ... 26. Throws std::out_of_range outside that range.
char TableLetter(int tableNumber);

// The sheet name a record cursor opens: the letter followed by "$", e.g. "A$".
std::string TableSheetName(int tableNumber);

// Tables "K" ... "Z" are the user's; "A" ... "J" are built in and read-only.
constexpr bool IsUserTable(int tableNumber) { return tableNumber >= kFirstUserTable; }

} // namespace lum
