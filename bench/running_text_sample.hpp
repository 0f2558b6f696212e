#pragma once

// The running text the benchmarks of running texts and firmware measure: 1000 characters
// drawn from table A of a fixture workbook, which lights about half the dots of every
// character. Needs LUM_FIXTURES_DIR.
#include <algorithm>
#include <filesystem>
#include <string>

namespace lum::bench {

inline std::filesystem::path SampleWorkbook()
{
    return std::filesystem::path(LUM_FIXTURES_DIR) / "workbooks" / "gnumeric-biff5.xls";
}

inline std::string ThousandCharacters()
{
    const std::string words = "Laufschrift auf sechzehn Modulen, Zeichen um Zeichen! ";
    std::string text;
    while (text.size() < 1000)
        text += words.substr(0, std::min(words.size(), 1000 - text.size()));
    return text;
}

} // namespace lum::bench
