#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lum::bench {

// A directory of its own, removed afterwards.
struct Scratch {
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::filesystem::path path;
};

// A new workbook of character tables, one for each letter, with `rows` records each;
// codeText gives each code cell's text (letter, record, field 0 ... 7), an empty text
// for no cell.
using CodeText = std::function<std::string(char letter, int record, int field)>;
std::vector<std::uint8_t> CharacterWorkbook(std::string_view letters, int rows, const CodeText& codeText);

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A workbook as users have it: last changed long before it is opened. (A file changed in
// the last few seconds is also compared byte for byte before a save, and its image kept.)
void MakeOld(const std::filesystem::path& path);

// A workbook of 26 tables with `rows` records each, every code cell filled.
void WriteLargeWorkbook(const std::filesystem::path& path, int rows);

// Two text pictures of character 65 of table K of the workbook: as it is, and with one
// dot of its column 0 turned, so that importing them in turn changes one cell each time.
std::array<std::filesystem::path, 2> OneCellApart(const std::filesystem::path& workbook,
                                                  const std::filesystem::path& directory);

} // namespace lum::bench
