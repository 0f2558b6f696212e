#pragma once

#include <array>
#include <filesystem>

namespace lum::bench {

// A directory of its own, removed afterwards.
struct Scratch {
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::filesystem::path path;
};

// A workbook of 26 tables with `rows` records each, every code cell filled.
void WriteLargeWorkbook(const std::filesystem::path& path, int rows);

// Two text pictures of character 65 of table K of the workbook: as it is, and with one
// dot of its column 0 turned, so that importing them in turn changes one cell each time.
std::array<std::filesystem::path, 2> OneCellApart(const std::filesystem::path& workbook,
                                                  const std::filesystem::path& directory);

} // namespace lum::bench
