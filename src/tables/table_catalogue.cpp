/*
 * Maps a table number or a caption to the German description of a table. Both routes meet in
 * DescriptionForCode(), which works on the character code of the table letter, so a number is
 * first turned into 64 + number and a caption into its first byte.
 */
#include "tables/table_catalogue.hpp"

#include "common/number_text.hpp"
#include "common/table_letter.hpp"

#include <array>
#include <stdexcept>

namespace lum {
namespace {

constexpr int kFirstUserCode = 64 + kFirstUserTable; // "K"

constexpr std::array<const char*, kFirstUserTable - 1> kBuiltInDescriptions = {
    "ASCII", "DEZ 0-F", "HEX 00-FF", "Würfel", "leer", "leer", "leer", "leer", "leer", "leer",
};

int FirstCharacterCode(std::string_view caption)
{
    // Unsigned, or a UTF-8 lead byte such as 0xC3 could turn negative and miss the user range.
    return caption.empty() ? 0 : static_cast<unsigned char>(caption.front());
}

std::string DescriptionForCode(int code)
{
    if (code >= kFirstUserCode)
        return "Bereich-" + DecimalTextWithSignBlank(code - (kFirstUserCode - 1));
    const int builtIn = code - 64;
    if (builtIn < 1 || builtIn >= kFirstUserTable)
        return {};
    return kBuiltInDescriptions[static_cast<std::size_t>(builtIn - 1)];
}

} // namespace

std::string TableDescription(int tableNumber)
{
    // Without this check 27 would become code 91 and come back as a seventeenth user table.
    if (tableNumber < 1 || tableNumber > kTableCount)
        throw std::out_of_range("table number outside 1 ... 26");
    return DescriptionForCode(64 + tableNumber);
}

bool IsDirectEntryPossible(int tableNumber) { return IsUserTable(tableNumber); }

bool IsUserTableCaption(std::string_view caption) { return FirstCharacterCode(caption) >= kFirstUserCode; }

std::string CaptionTableDescription(std::string_view caption)
{
    return DescriptionForCode(FirstCharacterCode(caption));
}

} // namespace lum
