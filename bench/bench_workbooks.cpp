/*
 * Makes the inputs the benchmarks work on: scratch directories, BIFF5 workbooks of generated
 * character tables, and picture files for a one-cell edit. CharacterWorkbook builds the bytes in
 * memory, WriteBytes puts them on disk, and WriteLargeWorkbook joins the two. OneCellApart runs
 * the lum-table program on a workbook, so that file must already be written.
 */
#include "bench_workbooks.hpp"

#include "common/hex_text.hpp"
#include "tables/character_table.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace lum::bench {

namespace fs = std::filesystem;

Scratch::Scratch()
{
    std::string pattern = (fs::temp_directory_path() / "lum-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so path can be set from it only after this
    // call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no scratch directory");
    path = pattern;
}

Scratch::~Scratch() { fs::remove_all(path); }

std::vector<std::uint8_t> CharacterWorkbook(std::string_view letters, int rows, const CodeText& codeText)
{
    std::vector<NewSheet> sheets;
    for (char letter : letters) {
        NewSheet sheet{std::string(1, letter), {}};
        sheet.rows.emplace_back();
        for (std::string_view field : kCharacterFields)
            sheet.rows.back().push_back(CellContent::textCell(std::string(field)));
        for (int k = 0; k < rows; ++k) {
            // Row 0 holds the field names, so record k stands in row k + 1, its number in column 0
            // and its codes from column 1 on.
            sheet.rows.push_back({CellContent::numberCell(k)});
            for (int f = 0; f < 8; ++f)
                if (std::string text = codeText(letter, k, f); !text.empty())
                    sheet.rows.back().push_back(CellContent::textCell(std::move(text)));
        }
        sheets.push_back(std::move(sheet));
    }
    return WorkbookDocument::createBiff5(sheets).toBytes();
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void MakeOld(const fs::path& path)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

void WriteLargeWorkbook(const fs::path& path, int rows)
{
    // The cast keeps the low 8 bits: table K (75), record 65, field 0 gives 455 + 0 + 75 = 530,
    // less 512 is 18, hex 12.
    WriteBytes(path, CharacterWorkbook("ABCDEFGHIJKLMNOPQRSTUVWXYZ", rows, [](char letter, int k, int f) {
                   return HexByteText(static_cast<std::uint8_t>(k * 7 + f * 31 + letter));
               }));
}

std::array<fs::path, 2> OneCellApart(const fs::path& workbook, const fs::path& directory)
{
    const fs::path as = directory / "K-65.txt", turned = directory / "K-65-turned.txt";
    const std::string command = std::string(LUM_BIN_DIR) + "/lum-table export --table K --range 65 --format text -o '"
                                + as.string() + "' --workbook '" + workbook.string() + "' >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("lum-table export failed");
    std::ifstream in(as, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The inner find stops at the line break before "= ", the outer one at the end of that line.
    // In "x\n= 65\n#" they give 1 and 6, so the dot is at 7.
    const std::size_t picture = text.find('\n', text.find("\n= ") + 1) + 1; // the first dot row
    text[picture] = text[picture] == '#' ? '.' : '#';
    std::ofstream(turned, std::ios::binary) << text;
    return {as, turned};
}

} // namespace lum::bench
