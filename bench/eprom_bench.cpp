/*
 * Times the making of a 27256 image in layers, so that the cost of each can be told apart:
 * decoding the workbook, the run alone over an open store, load and run and file together in one
 * process, and the built program started anew. RunInto is the run the in-process figures share.
 * The last two write the same file in the temporary directory and remove it when their loops are
 * done.
 */
#include "eprom/eprom_image_writer.hpp"
#include "eprom/eprom_run.hpp"
#include "eprom/workbook_record_source.hpp"
#include "spawned_program.hpp"
#include "tables/workbook/workbook_document.hpp"
#include "tables/workbook_store.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kWorkbook = std::string(LUM_FIXTURES_DIR) + "/workbooks/gnumeric-biff5.xls";
// The table letter of each bank, by index: bank 0 reads A, bank 15 reads P. 16 tables of 256
// characters with 8 codes each fill the 32768 bytes.
const std::string kLetters = "ABCDEFGHIJKLMNOP";

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    // The file was opened at its end to learn its size; without the seek back the read would get
    // nothing.
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::size_t RunInto(lum::WorkbookStore& workbook, lum::EpromByteSink& sink)
{
    lum::WorkbookRecordSource source(workbook);
    lum::EpromRunHooks hooks;
    // at() throws for a bank outside 0 ... 15 instead of reading past the letters.
    hooks.bankLetter = [](int bank) { return kLetters.at(static_cast<std::size_t>(bank)); };
    hooks.byteWritten = [] {};
    hooks.abortRequested = [] { return false; };
    lum::EpromRun run(lum::EpromType(2), source, sink, hooks);
    run.runToEnd();
    return run.bytesWritten();
}

// The share of the workbook codec in the figures below.
void WorkbookLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const auto workbook = lum::WorkbookDocument::fromBytes(ReadFile(kWorkbook), kWorkbook);
        benchmark::DoNotOptimize(&workbook);
    }
}
BENCHMARK(WorkbookLoad)->Unit(benchmark::kMillisecond);

// The run alone over a loaded workbook: 32768 steps with their hooks.
void EpromRun27256(benchmark::State& state)
{
    // Opened ahead of the loop, so the load stays out of this figure; the image buffer is new in
    // each round.
    const auto workbook = lum::WorkbookStore::open(kWorkbook);
    for (auto _ : state) {
        lum::EpromImageBuffer image;
        benchmark::DoNotOptimize(RunInto(*workbook, image));
    }
}
BENCHMARK(EpromRun27256)->Unit(benchmark::kMillisecond);

// What lum-eprom does in-process: load the workbook, run, write EPR-COD in place.
void EpromImageFile27256WithWorkbookLoad(benchmark::State& state)
{
    const auto target = std::filesystem::temp_directory_path() / "lum-bench-EPR-COD";
    for (auto _ : state) {
        // Opened inside the loop, unlike in EpromRun27256, because the load belongs to this
        // figure.
        const auto workbook = lum::WorkbookStore::open(kWorkbook);
        lum::EpromImageWriter writer(target);
        RunInto(*workbook, writer);
        writer.commit();
    }
    // Removed only after the loop, so from the second round on the writer finds the image of the
    // round before in place.
    std::filesystem::remove(target);
}
BENCHMARK(EpromImageFile27256WithWorkbookLoad)->Unit(benchmark::kMillisecond);

// The built program as a script calls it, process start included.
void LumEpromProgram27256(benchmark::State& state)
{
    const std::string target = (std::filesystem::temp_directory_path() / "lum-bench-EPR-COD").string();
    lum::bench::RunProgramPerIteration(state,
                                       {std::string(LUM_BIN_DIR) + "/lum-eprom", "--workbook", kWorkbook, "--type",
                                        "27256", "--banks", "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P", "-o", target});
    std::filesystem::remove(target);
}
BENCHMARK(LumEpromProgram27256)->Unit(benchmark::kMillisecond);

} // namespace
