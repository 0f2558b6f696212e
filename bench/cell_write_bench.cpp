// Cell writes in memory: the cost of one write beside the size of its sheet, and the
// 16384 writes of "00" that an EPROM run makes into empty code cells.
#include "bench_workbooks.hpp"

#include "tables/character_table.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using lum::CellContent;

lum::WorkbookDocument Sheets(const std::string& letters, int rows, bool codes)
{
    std::vector<lum::NewSheet> sheets;
    for (char letter : letters) {
        lum::NewSheet sheet{std::string(1, letter), {}};
        sheet.rows.emplace_back();
        for (std::string_view field : lum::kCharacterFields)
            sheet.rows.back().push_back(CellContent::textCell(std::string(field)));
        for (int k = 0; k < rows; ++k) {
            sheet.rows.push_back({CellContent::numberCell(k)});
            for (int f = 0; codes && f < 8; ++f)
                sheet.rows.back().push_back(CellContent::textCell("3E"));
        }
        sheets.push_back(std::move(sheet));
    }
    return lum::WorkbookDocument::fromBytes(lum::WorkbookDocument::createBiff5(sheets).toBytes(), "bench");
}

// 8 tables of 256 characters whose code cells are empty, filled with "00".
void SixteenThousandWritesIntoEmptyCodeCells(benchmark::State& state)
{
    const lum::WorkbookDocument empty = Sheets("KLMNOPQR", 256, false);
    for (auto _ : state) {
        lum::WorkbookDocument doc = empty;
        for (std::size_t sheet = 0; sheet < 8; ++sheet)
            for (std::size_t row = 1; row <= 256; ++row)
                for (std::size_t column = 1; column <= 8; ++column)
                    doc.setText(sheet, row, column, "00");
        benchmark::DoNotOptimize(doc.cell(7, 256, 8));
    }
    state.counters["writes"] = 16384;
}
BENCHMARK(SixteenThousandWritesIntoEmptyCodeCells)->Unit(benchmark::kMillisecond);

// One write into a sheet of 257 rows and into one of 16384 (the most a BIFF5 sheet has).
void OneWriteBesideTheSheetSize(benchmark::State& state)
{
    lum::WorkbookDocument small = Sheets("K", 256, true);
    lum::WorkbookDocument large = Sheets("K", 16383, true);
    constexpr int Writes = 4000;
    const auto timeWrites = [](lum::WorkbookDocument& doc, std::size_t rows) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Writes; ++i)
            doc.setText(0, 1 + (static_cast<std::size_t>(i) * 7919) % rows, 3, (i % 2) != 0 ? "0A" : "3F");
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Writes;
    };
    double atSmall = 0, atLarge = 0;
    for (auto _ : state) {
        atSmall = timeWrites(small, 256);
        atLarge = timeWrites(large, 16383);
    }
    state.counters["us_per_write_257_rows"] = atSmall;
    state.counters["us_per_write_16384_rows"] = atLarge;
    state.counters["ratio"] = atLarge / atSmall;
}
BENCHMARK(OneWriteBesideTheSheetSize)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
