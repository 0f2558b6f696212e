// Feeds arbitrary bytes to the workbook reader and reads every cell; a workbook it accepts
// also takes a cell write and must read back after it. Both ways of finding cells (an
// index entry per cell, and by rows) must accept the same inputs and read the same cells,
// also after the write; and so must the container read from a file where it is needed
// (here a source over the bytes) and read from the bytes whole.
#include "tables/workbook/workbook_document.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Bounds the cells read per input, so that a sheet claiming 65536 x 256 cells stays quick.
constexpr std::size_t kMaxCellsRead = 5000;
// Writing back a megabyte workbook costs more than reading it; the big seeds only read.
constexpr std::size_t kMaxSizeWritten = 256 * 1024;

std::vector<std::string> ReadAllCells(const lum::WorkbookDocument& doc)
{
    std::vector<std::string> cells;
    for (std::size_t s = 0; s < doc.sheetNames().size(); ++s)
        for (std::size_t r = 0; r < doc.rowCount(s) && cells.size() < kMaxCellsRead; ++r)
            for (std::size_t c = 0; c < doc.columnCount(s) && cells.size() < kMaxCellsRead; ++c) {
                const lum::CellContent cell = doc.cell(s, r, c);
                cells.push_back(std::to_string(static_cast<int>(cell.kind)) + cell.text);
            }
    return cells;
}

std::optional<lum::WorkbookDocument> Read(std::span<const std::uint8_t> bytes, lum::CellIndexing indexing)
{
    try {
        return lum::WorkbookDocument::fromBytes(bytes, "fuzz.xls", indexing);
    } catch (const lum::WorkbookError&) {
        return std::nullopt;
    }
}

// The bytes as a file read where the container asks.
class BytesSource : public lum::ByteSource {
public:
    explicit BytesSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    void read(std::uint64_t offset, std::span<std::uint8_t> into) const override
    {
        if (offset > bytes_.size() || into.size() > bytes_.size() - offset)
            std::abort(); // the reader asked beyond the end it was told
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
    }

private:
    std::span<const std::uint8_t> bytes_;
};

std::optional<lum::WorkbookDocument> ReadFromSource(std::span<const std::uint8_t> bytes)
{
    try {
        return lum::WorkbookDocument::fromSource(BytesSource(bytes), "fuzz.xls", lum::CellIndexing::PerCell);
    } catch (const lum::WorkbookError&) {
        return std::nullopt;
    }
}

void Write(lum::WorkbookDocument& doc)
{
    doc.setText(0, 1, 1, "3E");
    doc.setText(0, 40, 2, "Größe");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<lum::WorkbookDocument> perCell = Read({data, size}, lum::CellIndexing::PerCell);
    std::optional<lum::WorkbookDocument> byRow = Read({data, size}, lum::CellIndexing::ByRow);
    const std::optional<lum::WorkbookDocument> fromSource = ReadFromSource({data, size});
    if (perCell.has_value() != byRow.has_value() || perCell.has_value() != fromSource.has_value())
        std::abort(); // one way of reading accepted what another refused
    if (!perCell)
        return 0;
    if (ReadAllCells(*perCell) != ReadAllCells(*byRow) || ReadAllCells(*perCell) != ReadAllCells(*fromSource))
        std::abort(); // two ways of reading read different cells
    if (perCell->sheetNames().empty() || size > kMaxSizeWritten)
        return 0;
    try {
        Write(*perCell);
        Write(*byRow);
        const lum::WorkbookDocument again = lum::WorkbookDocument::fromBytes(perCell->toBytes(), "fuzz.xls");
        if (again.cell(0, 1, 1).text != "3E" || again.cell(0, 40, 2).text != "Größe")
            std::abort(); // a write into an accepted workbook got lost
        if (ReadAllCells(*perCell) != ReadAllCells(*byRow) || ReadAllCells(again) != ReadAllCells(*perCell))
            std::abort(); // after the write the two ways, or the file written, read differently
    } catch (const lum::WorkbookError&) {}
    return 0;
}
