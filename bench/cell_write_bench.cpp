// Cell writes through the store, as the program makes them: the cost of one write beside
// the size of its sheet, and the 16384 writes of "00" that an EPROM run makes into empty
// code cells, with the save that puts them on disk. The reference beside each is the
// same writes into the workbook in memory one by one, where each rebuilds its sheet.
#include "bench_workbooks.hpp"

#include "tables/workbook/workbook_document.hpp"
#include "tables/workbook_store.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

lum::WorkbookDocument Sheets(const std::string& letters, int rows, bool codes)
{
    const std::vector<std::uint8_t> bytes = lum::bench::CharacterWorkbook(
        letters, rows, [codes](char, int, int) { return codes ? std::string("3E") : std::string(); });
    return lum::WorkbookDocument::fromBytes(bytes, "bench");
}

std::string Saved(const lum::bench::Scratch& scratch, const lum::WorkbookDocument& doc, const std::string& name)
{
    const std::string path = (scratch.path / name).string();
    lum::bench::WriteBytes(path, doc.toBytes());
    return path;
}

// 8 tables of 256 characters whose code cells are empty, filled with "00".
void SixteenThousandWritesIntoEmptyCodeCells(benchmark::State& state)
{
    const lum::bench::Scratch scratch;
    const lum::WorkbookDocument empty = Sheets("KLMNOPQR", 256, false);
    const std::string path = Saved(scratch, empty, "LUM-COD");
    const std::string fields[] = {"00", "01", "02", "03", "04", "05", "06", "07"};
    double writesMs = 0, saveMs = 0, referenceMs = 0;
    for (auto _ : state) {
        Saved(scratch, empty, "LUM-COD");
        const auto store = lum::WorkbookStore::open(path);
        auto start = Clock::now();
        for (const std::string sheet : {"K", "L", "M", "N", "O", "P", "Q", "R"})
            for (std::size_t record = 0; record < 256; ++record)
                for (const std::string& field : fields)
                    store->writeField(sheet, record, field, "00");
        writesMs = MillisecondsSince(start);
        start = Clock::now();
        store->save();
        saveMs = MillisecondsSince(start);

        lum::WorkbookDocument doc = empty;
        start = Clock::now();
        for (std::size_t sheet = 0; sheet < 8; ++sheet)
            for (std::size_t row = 1; row <= 256; ++row)
                for (std::size_t column = 1; column <= 8; ++column)
                    doc.setText(sheet, row, column, "00");
        referenceMs = MillisecondsSince(start);
        benchmark::DoNotOptimize(doc.cell(7, 256, 8));
    }
    state.counters["writes_ms"] = writesMs;
    state.counters["save_ms"] = saveMs;
    state.counters["one_by_one_ms"] = referenceMs;
    state.counters["ratio"] = (writesMs + saveMs) / referenceMs;
}
BENCHMARK(SixteenThousandWritesIntoEmptyCodeCells)->Iterations(3)->Unit(benchmark::kMillisecond);

// One write into a sheet of 257 rows and into one of 16384 (the most a BIFF5 sheet has).
void OneWriteBesideTheSheetSize(benchmark::State& state)
{
    const lum::bench::Scratch scratch;
    const auto small = lum::WorkbookStore::open(Saved(scratch, Sheets("K", 256, true), "small"));
    const auto large = lum::WorkbookStore::open(Saved(scratch, Sheets("K", 16383, true), "large"));
    constexpr int Writes = 4000;
    const auto timeWrites = [](lum::WorkbookStore& store, std::size_t records) {
        const auto start = Clock::now();
        for (int i = 0; i < Writes; ++i)
            store.writeField("K", (static_cast<std::size_t>(i) * 7919) % records, "02", (i % 2) != 0 ? "0A" : "3F");
        return MillisecondsSince(start) * 1000 / Writes;
    };
    double atSmall = 0, atLarge = 0;
    for (auto _ : state) {
        atSmall = timeWrites(*small, 256);
        atLarge = timeWrites(*large, 16383);
    }
    small->discardPendingWrites();
    large->discardPendingWrites();
    state.counters["us_per_write_257_rows"] = atSmall;
    state.counters["us_per_write_16384_rows"] = atLarge;
    state.counters["ratio"] = atLarge / atSmall;
}
BENCHMARK(OneWriteBesideTheSheetSize)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
