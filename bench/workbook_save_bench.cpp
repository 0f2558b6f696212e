#include "convert/delivered/delivered_workbook.hpp"
#include "tables/workbook_store.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace {

// A directory on the same kind of disk the program directory is on, removed afterwards.
class BenchDirectory {
public:
    BenchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lum-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~BenchDirectory() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// One edit of a user table as the cursor makes it when it leaves a record: one cell
// written, the whole workbook saved atomically with fsync of file and directory.
void SaveOneCell(benchmark::State& state, const std::filesystem::path& workbook)
{
    auto store = lum::WorkbookStore::open(workbook.string());
    unsigned round = 0;
    for (auto _ : state) {
        store->writeField("K", 65, "03", (++round % 2) != 0 ? "3E" : "41");
        store->save();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(workbook));
}

void DeliveredWorkbook(benchmark::State& state)
{
    BenchDirectory dir;
    const auto workbook = dir.path / "LUM-COD";
    const auto bytes = lum::WorkbookDocument::createBiff5(lum::DeliveredSheets({})).toBytes();
    std::ofstream(workbook, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SaveOneCell(state, workbook);
}
BENCHMARK(DeliveredWorkbook)->Name("SaveOneCell/delivered")->Unit(benchmark::kMillisecond);

void GnumericWorkbook(benchmark::State& state)
{
    BenchDirectory dir;
    const auto workbook = dir.path / "LUM-COD";
    std::filesystem::copy_file(std::filesystem::path(LUM_FIXTURES_DIR) / "workbooks" / "gnumeric-biff5.xls", workbook);
    std::filesystem::permissions(workbook, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    SaveOneCell(state, workbook);
}
BENCHMARK(GnumericWorkbook)->Name("SaveOneCell/gnumeric-biff5")->Unit(benchmark::kMillisecond);

} // namespace
