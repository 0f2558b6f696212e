// Firmware for a 1000-character running text on 16 modules: each form made beside the
// same text's C header export, and the built firmware's step time in simavr against the
// set milliseconds.
#include "avr_toolchain.hpp"
#include "max7219_chain.hpp"
#include "running_text_sample.hpp"
#include "simulated_firmware.hpp"

#include "common/atomic_folder.hpp"
#include "convert/firmware.hpp"
#include "convert/firmware_content.hpp"
#include "convert/running_text_export.hpp"
#include "tables/workbook_store.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

using lum::bench::SampleWorkbook;
using lum::bench::ThousandCharacters;

namespace {

namespace fs = std::filesystem;

// These two set both the firmware's content and what the simulation is measured by: the length of
// the simulated chain and the expected step time. They must stay shared, or the deviation would
// compare different settings.
constexpr int kModules = 16;
constexpr int kStepMilliseconds = 50;

lum::FirmwareContent Content(const std::string& text)
{
    lum::FirmwareContent content;
    content.text = text;
    content.layout.modules = kModules;
    content.stepMilliseconds = kStepMilliseconds;
    return content;
}

// From the workbook to the files, as the window and the tool make them.
void MakeFirmware(benchmark::State& state, lum::FirmwareForm form)
{
    const auto store = lum::WorkbookStore::open(SampleWorkbook().string());
    const lum::FirmwareContent content = Content(ThousandCharacters());
    lum::FirmwareTarget target;
    target.form = form;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The frames are read from the store in each round and so are timed; opening the store is
        // not.
        const auto files = lum::MakeFirmware(lum::ReadFirmwareFrames(*store, content), target);
        // Set back in each round, so the counter tells the size of one set of files and not the
        // sum over the rounds.
        bytes = 0;
        for (const auto& file : files)
            bytes += file.bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(MakeFirmware, Sketch, lum::FirmwareForm::ArduinoSketch);
BENCHMARK_CAPTURE(MakeFirmware, AvrC, lum::FirmwareForm::AvrC);

void CHeaderOfTheSameText(benchmark::State& state)
{
    const auto store = lum::WorkbookStore::open(SampleWorkbook().string());
    const std::string text = ThousandCharacters();
    lum::RunningTextExport options;
    // The same module count as in Content, so that time and bytes can be set beside those of the
    // firmware.
    options.layout.modules = kModules;
    options.progmem = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = lum::ExportRunningText(*store, 'A', text, options).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(CHeaderOfTheSameText);

// A short text on 16 modules, built once, run in simavr for 40 steps: the measured time
// per step against the set one, and how long the simulation took.
void SimulatedStepTime(benchmark::State& state)
{
    if (const auto missing = lum::test::MissingAvrToolchain(false)) {
        state.SkipWithError(missing->c_str());
        return;
    }
    const auto store = lum::WorkbookStore::open(SampleWorkbook().string());
    lum::FirmwareTarget target;
    target.form = lum::FirmwareForm::AvrC;
    target.name = "bench";
    const fs::path dir = fs::path(LUM_BENCH_DIR) / "firmware-bench";
    // Clears what an earlier run left, so that the build sees only the files written now.
    fs::remove_all(dir);
    fs::create_directories(dir);
    lum::WriteFolderAtomically((dir / "bench").string(),
                               lum::MakeFirmware(lum::ReadFirmwareFrames(*store, Content("Hallo Welt")), target));
    // Built once, ahead of the loop, so compiling is not in the time. The name "bench" has to
    // agree in target.name, the folder and this call.
    const auto build = lum::test::BuildAvrFolder(dir / "bench", "bench");
    if (!build.built) {
        state.SkipWithError(build.log.c_str());
        return;
    }
    constexpr std::size_t kSteps = 40;
    double mean = 0;
    double worst = 0;
    for (auto _ : state) {
        lum::test::Max7219Chain chain(kModules);
        // A step spans 8 latches and the first 13 are left out. 40 steps need 41 step starts, so
        // 13 + 8 * 41 = 341 latches are asked for, within 200 + 50 * 42 = 2300 ms.
        lum::test::RunOnSimulator(build.elf, {}, chain, 13 + 8 * (kSteps + 1), 200 + kStepMilliseconds * (kSteps + 2));
        const auto& latches = chain.latches();
        // Guards the indexing below, whose highest index is 13 + 8 * 40 = 333.
        if (latches.size() < 13 + 8 * (kSteps + 1)) {
            state.SkipWithError("too few steps in the simulated time");
            return;
        }
        double sum = 0;
        worst = 0;
        for (std::size_t step = 0; step < kSteps; ++step) {
            // From the start of one step to the start of the next: step 0 is latch 21 less latch
            // 13, step 39 is latch 333 less latch 325. A difference of 50200000 ns makes 50.2 ms.
            const double took =
                static_cast<double>(latches[13 + 8 * (step + 1)].nanoseconds - latches[13 + 8 * step].nanoseconds)
                / 1e6;
            sum += took;
            // Early and late steps would cancel out in the mean: 49 and 51 ms average 50, yet the
            // worst deviation is 1.
            worst = std::max(worst, std::abs(took - kStepMilliseconds));
        }
        mean = sum / kSteps;
    }
    // The mean and the worst deviation are those of the last round, since both are set anew in
    // each.
    state.counters["set_ms"] = kStepMilliseconds;
    state.counters["mean_step_ms"] = mean;
    state.counters["worst_deviation_ms"] = worst;
}
BENCHMARK(SimulatedStepTime)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
