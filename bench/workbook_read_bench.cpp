// Opening the 26-sheet workbook and reading all its cells: ours against freexl.
#include "tables/workbook/workbook_document.hpp"

#include <benchmark/benchmark.h>
#include <freexl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// Times two spreadsheet readers on one fixture, then cell writes on a document already in memory.
// Both read functions share a signature: they open the file afresh, visit sheet by row by column,
// return the number of positions visited and add text lengths to the caller's total. That lets the
// separate benchmarks call them directly and the in-process comparison pass them by pointer to one
// timing function.
const std::string kWorkbookPath = std::string(LUM_FIXTURES_DIR) + "/workbooks/gnumeric-biff5.xls";

// The whole file, as the store reads it before it parses.
struct FileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    // A view only: it is valid as long as this FileBytes lives and data is not replaced.
    std::span<const std::uint8_t> span() const { return {data.get(), size}; }
};

FileBytes ReadFile(const std::string& path)
{
    // Opening at the end makes tellg() the file size; the seek back to 0 must come before the
    // read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    FileBytes bytes;
    bytes.size = static_cast<std::size_t>(in.tellg());
    // new[] without parentheses leaves the bytes uninitialised, so no time goes into zeroing a
    // buffer that the read overwrites; a vector of that size would be cleared first.
    bytes.data.reset(new std::uint8_t[bytes.size]);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data.get()), static_cast<std::streamsize>(bytes.size));
    return bytes;
}

// File read, parse and every cell of every sheet as text; counts the cells.
std::size_t OursReadAllCells(std::size_t& textBytes)
{
    // The file buffer is a temporary that dies at the end of this statement, so doc cannot rely on
    // the span afterwards.
    const lum::WorkbookDocument doc = lum::WorkbookDocument::fromBytes(ReadFile(kWorkbookPath).span(), kWorkbookPath);
    std::size_t cells = 0;
    const std::size_t sheets = doc.sheetNames().size();
    for (std::size_t s = 0; s < sheets; ++s) {
        // The whole grid counts, blank positions included: a sheet of 3 rows and 4 columns adds 12
        // to cells.
        const std::size_t rows = doc.rowCount(s), columns = doc.columnCount(s);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < columns; ++c, ++cells)
                textBytes += doc.cell(s, r, c).text.size();
    }
    return cells;
}

// The same through libfreexl; 0 cells when it cannot open the file.
std::size_t FreexlReadAllCells(std::size_t& textBytes)
{
    const void* handle = nullptr;
    if (freexl_open(kWorkbookPath.c_str(), &handle) != FREEXL_OK)
        return 0;
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    std::size_t cells = 0;
    for (unsigned short s = 0; s < sheets; ++s) {
        // The dimension and cell calls take no sheet number and work on the active worksheet, so
        // the selection has to come first.
        freexl_select_active_worksheet(handle, s);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c, ++cells) {
                FreeXL_CellValue value;
                // The value is a union tagged by type, so text_value is read only for the two text
                // types. Other cells still count in cells but add nothing to textBytes.
                if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK
                    && (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT))
                    textBytes += std::char_traits<char>::length(value.value.text_value);
            }
    }
    freexl_close(handle);
    return cells;
}

void OursOpenAndReadAllCells(benchmark::State& state)
{
    std::size_t cells = 0;
    for (auto _ : state) {
        std::size_t textBytes = 0;
        cells = OursReadAllCells(textBytes);
        benchmark::DoNotOptimize(textBytes);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(OursOpenAndReadAllCells)->Unit(benchmark::kMillisecond);

void FreexlOpenAndReadAllCells(benchmark::State& state)
{
    std::size_t cells = 0;
    for (auto _ : state) {
        std::size_t textBytes = 0;
        cells = FreexlReadAllCells(textBytes);
        // Zero is the reader's sign for a failed open. The return leaves the loop early, which is
        // allowed once SkipWithError has been called.
        if (cells == 0) {
            state.SkipWithError("freexl_open failed");
            return;
        }
        benchmark::DoNotOptimize(textBytes);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(FreexlOpenAndReadAllCells)->Unit(benchmark::kMillisecond);

// The time covers opening, reading and releasing, because the reader's locals are gone when it
// returns. The count and the text total both go to DoNotOptimize so the work cannot be dropped.
double SecondsOf(std::size_t (*readAll)(std::size_t&))
{
    std::size_t textBytes = 0;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(readAll(textBytes));
    benchmark::DoNotOptimize(textBytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; 41 values
// give index 20, with 20 on either side, and an even count gives the upper of the middle two.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both readers in turn in one process, the medians compared.
void OursVsFreexlInProcess(benchmark::State& state)
{
    constexpr int kRuns = 41;
    constexpr double kGoal = 0.33;
    std::vector<double> ours, reference;
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            // Taking turns spreads slow changes of the machine, such as clock speed or cache
            // state, over both readers.
            ours.push_back(SecondsOf(OursReadAllCells));
            reference.push_back(SecondsOf(FreexlReadAllCells));
        }
    // Below 1 means ours is faster: 3 ms against 10 ms gives 0.30, which meets the goal of 0.33.
    const double ratio = Median(ours) / Median(reference);
    state.counters["ours_ms"] = 1000 * Median(ours);
    state.counters["reference_ms"] = 1000 * Median(reference);
    state.counters["ratio"] = ratio;
    state.counters["ratio_goal"] = kGoal;
    char label[64];
    // The goal is tested on the unrounded ratio, so 0.334 prints as 0.33 and is still marked
    // missed.
    std::snprintf(label, sizeof label, "ratio %.2f (goal <= %.2f)%s", ratio, kGoal, ratio <= kGoal ? "" : " missed");
    state.SetLabel(label);
}
// One iteration already holds all the paired runs, so the reported time is their sum and not that
// of one read.
BENCHMARK(OursVsFreexlInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// One cell write alone, as a run that fills many cells before one save does it.
void OursOneCellWrite(benchmark::State& state)
{
    lum::WorkbookDocument doc = lum::WorkbookDocument::fromBytes(ReadFile(kWorkbookPath).span(), kWorkbookPath);
    std::size_t row = 1;
    for (auto _ : state) {
        doc.setText(10, row, 3, "00");
        // Cycles through rows 1 to 256: 255 goes to 256, and 256 % 256 + 1 returns to 1. Row 0 is
        // never written.
        row = row % 256 + 1;
    }
}
BENCHMARK(OursOneCellWrite)->Unit(benchmark::kMicrosecond);

// One cell write and the whole file image that a save then writes out.
void OursOneCellWriteToBytes(benchmark::State& state)
{
    lum::WorkbookDocument doc = lum::WorkbookDocument::fromBytes(ReadFile(kWorkbookPath).span(), kWorkbookPath);
    int n = 0;
    for (auto _ : state) {
        // Odd rounds write 3E and even rounds 0A, so each write differs from the one before it.
        doc.setText(10, 65, 3, (++n % 2) != 0 ? "3E" : "0A");
        benchmark::DoNotOptimize(doc.toBytes());
    }
}
BENCHMARK(OursOneCellWriteToBytes)->Unit(benchmark::kMillisecond);

} // namespace
