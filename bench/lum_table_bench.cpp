// lum-table as a script calls it, process start included: a 256-glyph console font into
// a user table, and all 26 tables out as a C header. The reference is cat of the same
// workbook, measured in the same run: a process that only starts and reads the file.
#include "spawned_program.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LUM_BIN_DIR) + "/lum-table";
const std::string kConsoleFont = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";

// A copy of the delivered workbook the benchmarks may write.
std::string ScratchWorkbook()
{
    const fs::path copy = fs::temp_directory_path() / "lum-bench-LUM-COD";
    fs::copy_file(std::string(LUM_BIN_DIR) + "/LUM-COD", copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

void CatOfTheWorkbook(benchmark::State& state)
{
    lum::bench::RunProgramPerIteration(state, {"cat", ScratchWorkbook()});
}
BENCHMARK(CatOfTheWorkbook)->Unit(benchmark::kMillisecond);

void LumTableImportConsoleFont(benchmark::State& state)
{
    if (!fs::exists(kConsoleFont)) {
        state.SkipWithError("no console font installed");
        return;
    }
    lum::bench::RunProgramPerIteration(state, {kTool, "import", "--workbook", ScratchWorkbook(), "--table", "K",
                                               "--format", "psf", "--force", kConsoleFont});
}
BENCHMARK(LumTableImportConsoleFont)->Unit(benchmark::kMillisecond);

void LumTableExportAllTablesAsC(benchmark::State& state)
{
    lum::bench::RunProgramPerIteration(
        state, {kTool, "export", "--workbook", ScratchWorkbook(), "--table", "all", "--format", "c", "-o", "-"});
}
BENCHMARK(LumTableExportAllTablesAsC)->Unit(benchmark::kMillisecond);

} // namespace
