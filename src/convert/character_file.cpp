/*
 * Turns a user's list of tables into plain letters and keeps an export from landing on the
 * workbook it came from. The list is cut at commas and each piece is checked on its own; the first
 * bad one ends the work with a ConvertError.
 */
#include "convert/character_file.hpp"

#include "common/quoted.hpp"
#include "common/table_letter.hpp"
#include "convert/convert_error.hpp"

#include <filesystem>
#include <system_error>

namespace lum {

namespace {

char TableLetterOf(const std::string& item, bool allowSkip)
{
    if (allowSkip && item == "-")
        return '-';
    const unsigned char c = item.size() == 1 ? static_cast<unsigned char>(item[0]) : 0;
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c);
    throw ConvertError(Quoted(item) + " ist kein Tabellenbuchstabe (A bis Z).");
}

} // namespace

void CheckNotTheWorkbook(const std::string& output, const std::string& workbook)
{
    // With the error code, a target that does not exist yet makes equivalent() return false
    // instead of throwing, so a new file passes.
    std::error_code error;
    if (std::filesystem::equivalent(output, workbook, error))
        throw ConvertError("Die Zieldatei " + Quoted(output) + " ist die Arbeitsmappe selbst; sie bleibt unverändert.");
}

std::string ParseTableLetters(const std::string& list, bool allowSkip)
{
    if (list == "all") {
        std::string all;
        for (int table = 1; table <= kTableCount; ++table)
            all.push_back(TableLetter(table));
        return all;
    }
    std::string letters;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // Without a further comma the count is npos - start, which substr cuts to the rest. "K,,M"
        // yields an empty item, which is refused.
        letters.push_back(TableLetterOf(list.substr(start, comma - start), allowSkip));
        if (comma == std::string::npos)
            return letters;
        start = comma + 1;
    }
}

} // namespace lum
