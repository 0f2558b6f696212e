// Feeds arbitrary bytes to the workbook reader and reads every cell; a workbook it accepts
// also takes a cell write and must read back after it.
#include "tables/workbook/workbook_document.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Bounds the cells read per input, so that a sheet claiming 65536 x 256 cells stays quick.
constexpr std::size_t kMaxCellsRead = 5000;
// Writing back a megabyte workbook costs more than reading it; the big seeds only read.
constexpr std::size_t kMaxSizeWritten = 256 * 1024;

std::size_t ReadAllCells(const lum::WorkbookDocument& doc)
{
    std::size_t read = 0, total = 0;
    for (std::size_t s = 0; s < doc.sheetNames().size(); ++s)
        for (std::size_t r = 0; r < doc.rowCount(s) && read < kMaxCellsRead; ++r)
            for (std::size_t c = 0; c < doc.columnCount(s) && read < kMaxCellsRead; ++c, ++read)
                total += doc.cell(s, r, c).text.size();
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        lum::WorkbookDocument doc = lum::WorkbookDocument::fromBytes({data, size}, "fuzz.xls");
        ReadAllCells(doc);
        if (doc.sheetNames().empty() || size > kMaxSizeWritten)
            return 0;
        doc.setText(0, 1, 1, "3E");
        doc.setText(0, 40, 2, "Größe");
        const lum::WorkbookDocument again = lum::WorkbookDocument::fromBytes(doc.toBytes(), "fuzz.xls");
        if (again.cell(0, 1, 1).text != "3E" || again.cell(0, 40, 2).text != "Größe")
            std::abort(); // a write into an accepted workbook got lost
        ReadAllCells(again);
    } catch (const lum::WorkbookError&) {}
    return 0;
}
