#pragma once

#include "tables/workbook/workbook_document.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lum::test {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::filesystem::path WorkbookFixture(const std::string& name);
WorkbookDocument OpenFixture(const std::string& name);

// The cell of the regular fixture layout: sheet number 1 ("A") ... 26 ("Z"), row 0 the
// header, row k + 1 record k.
CellContent RegularCell(int sheetNumber, std::size_t row, std::size_t column);

// The whole sheet as our reader sees it, in the shape xls-dump prints: rows of cells,
// trailing empty cells and rows dropped; a number as its decimal text.
struct DumpedCell {
    bool isNull = true;
    bool isNumber = false;
    std::string text;
    bool operator==(const DumpedCell&) const = default;
};
using DumpedSheet = std::vector<std::vector<DumpedCell>>;
struct DumpedWorkbook {
    int biff = 0;
    std::vector<std::string> names;
    std::vector<DumpedSheet> sheets;
};
DumpedWorkbook DumpWithOurReader(const WorkbookDocument& doc);
// Runs xls-dump on a file (optionally one stream) and parses its JSON.
DumpedWorkbook DumpWithXlsDump(const std::filesystem::path& file, const std::string& stream = {});

} // namespace lum::test
