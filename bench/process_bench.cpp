// Whole-process figures of the tools, each beside a reference measured in the same run:
// the programs are started as a script starts them, A and B in turn, and the medians of
// their wall times (and their peak memory, from GNU time -v) are compared.
#include "bench_workbooks.hpp"

#include "tables/workbook_file.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <functional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Command = std::vector<std::string>;

const std::string kFixture = std::string(LUM_FIXTURES_DIR) + "/workbooks/gnumeric-biff5.xls";
const std::string kBinDir = LUM_BIN_DIR;
const std::string kBenchDir = LUM_BENCH_DIR;
constexpr int kRuns = 21;

// Runs a command with its output thrown away; returns its wall time in seconds.
double Run(const Command& command)
{
    std::vector<char*> argv;
    std::vector<std::string> copy = command;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0
                    && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!ok)
        throw std::runtime_error("failed: " + command.front());
    return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "ratio 0.93 (goal <= 1.00)": a figure beside the goal it is held to, for the row's label;
// the ratio and the goal also stand in the counters under name and name_goal. A goal of 0
// marks a figure kept for information only.
std::string RatioText(benchmark::State& state, const std::string& name, double ratio, double goal)
{
    state.counters[name] = ratio;
    char text[96];
    if (goal <= 0) {
        std::snprintf(text, sizeof text, "%s %.2f", name.c_str(), ratio);
        return text;
    }
    state.counters[name + "_goal"] = goal;
    std::snprintf(text, sizeof text, "%s %.2f (goal <= %.2f)%s", name.c_str(), ratio, goal,
                  ratio <= goal ? "" : " missed");
    return text;
}

// A and B in turn; before() runs ahead of each run of A, outside the time. goal: the
// ratio the figure is held to, 0 for a figure kept for information only.
void Paired(benchmark::State& state, const Command& ours, const Command& reference, double goal,
            const std::function<void()>& before = {})
{
    std::vector<double> a, b;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            if (before)
                before();
            a.push_back(Run(ours));
            b.push_back(Run(reference));
        }
    }
    const double ms = 1000 * Median(a), referenceMs = 1000 * Median(b);
    state.counters["ours_ms"] = ms;
    state.counters["reference_ms"] = referenceMs;
    state.SetLabel(RatioText(state, "ratio", ms / referenceMs, goal));
}

// Peak resident memory of a command in MiB, as GNU time -v tells it.
double PeakMiB(const Command& command)
{
    const fs::path report = fs::temp_directory_path() / "lum-bench-time.txt";
    Command timed{"/usr/bin/time", "-v", "-o", report.string()};
    timed.insert(timed.end(), command.begin(), command.end());
    Run(timed);
    std::ifstream in(report);
    std::string line;
    const std::string key = "Maximum resident set size (kbytes): ";
    while (std::getline(in, line))
        if (const auto at = line.find(key); at != std::string::npos)
            return std::stod(line.substr(at + key.size())) / 1024;
    throw std::runtime_error("no peak from GNU time");
}

// Reading every cell of the 1 MB workbook: lum-table's export of all 26 tables against a
// C program on libfreexl that prints every cell, and against cat of the file.
void ExportAllTablesVsFreexl(benchmark::State& state)
{
    Paired(state,
           {kBinDir + "/lum-table", "export", "--table", "all", "--format", "text", "-o", "-", "--workbook", kFixture},
           {kBenchDir + "/freexl_read_all", kFixture}, 1.0);
}
BENCHMARK(ExportAllTablesVsFreexl)->Iterations(1)->Unit(benchmark::kMillisecond);

void ExportAllTablesVsCat(benchmark::State& state)
{
    Paired(state,
           {kBinDir + "/lum-table", "export", "--table", "all", "--format", "text", "-o", "-", "--workbook", kFixture},
           {"cat", kFixture}, 0);
}
BENCHMARK(ExportAllTablesVsCat)->Iterations(1)->Unit(benchmark::kMillisecond);

// The start-up alone, against a program that does nothing.
void EpromHelpVsTrue(benchmark::State& state) { Paired(state, {kBinDir + "/lum-eprom", "--help"}, {"true"}, 0); }
BENCHMARK(EpromHelpVsTrue)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 27256 image of the tables A ... P, against a python3-xlrd script doing the same.
void Eprom27256VsXlrd(benchmark::State& state)
{
    const std::string image = (fs::temp_directory_path() / "lum-bench-EPR-COD").string();
    Paired(state,
           {kBinDir + "/lum-eprom", "--workbook", kFixture, "--type", "27256", "--banks",
            "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P", "-o", image},
           {"/usr/bin/python3", std::string(LUM_BENCH_SOURCE_DIR) + "/xlrd_eprom.py", kFixture, image}, 0);
    fs::remove(image);
}
BENCHMARK(Eprom27256VsXlrd)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same image against the libfreexl reader of every cell of the same workbook.
void Eprom27256VsFreexl(benchmark::State& state)
{
    const std::string image = (fs::temp_directory_path() / "lum-bench-EPR-COD").string();
    Paired(state,
           {kBinDir + "/lum-eprom", "--workbook", kFixture, "--type", "27256", "--banks",
            "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P", "-o", image},
           {kBenchDir + "/freexl_read_all", kFixture}, 0.75);
    fs::remove(image);
}
BENCHMARK(Eprom27256VsFreexl)->Iterations(1)->Unit(benchmark::kMillisecond);

// One cell edited and saved by a whole process (a character imported whose codes differ
// from the stored ones in one column), against writing and fsyncing the same bytes.
void SaveOneCellVsFsyncCopy(benchmark::State& state)
{
    const lum::bench::Scratch scratch;
    const fs::path workbook = scratch.path / "LUM-COD";
    fs::copy_file(kFixture, workbook);
    const auto pictures = lum::bench::OneCellApart(workbook, scratch.path);
    const fs::path next = scratch.path / "next.txt";
    std::size_t round = 0;
    Paired(state,
           {kBinDir + "/lum-table", "import", "--table", "K", "--format", "text", "--force", "--workbook",
            workbook.string(), next.string()},
           {kBenchDir + "/fsync_copy", kFixture, (scratch.path / "copy").string()}, 2.0, [&] {
               // Each run changes the cell: the two pictures take turns.
               fs::copy_file(pictures[++round % 2], next, fs::copy_options::overwrite_existing);
               lum::bench::MakeOld(workbook);
           });
}
BENCHMARK(SaveOneCellVsFsyncCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole 27256 dump imported into the 16 user tables, load and atomic save included,
// each run into the workbook as it was; against writing and fsyncing the workbook.
void ImportEpromDumpVsFsyncCopy(benchmark::State& state)
{
    const lum::bench::Scratch scratch;
    const fs::path workbook = scratch.path / "LUM-COD";
    const fs::path dump = scratch.path / "dump.bin";
    Run({kBinDir + "/lum-eprom", "--workbook", kFixture, "--type", "27256", "--banks",
         "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P", "-o", dump.string()});
    Paired(state,
           {kBinDir + "/lum-table", "import", "--format", "eprom", "--banks", "K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z",
            "--force", "--workbook", workbook.string(), dump.string()},
           {kBenchDir + "/fsync_copy", kFixture, (scratch.path / "copy").string()}, 3.0, [&] {
               fs::copy_file(kFixture, workbook, fs::copy_options::overwrite_existing);
               lum::bench::MakeOld(workbook);
           });
}
BENCHMARK(ImportEpromDumpVsFsyncCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak memory against the file size: reading a large workbook, and saving it after an edit.
// 12000 rows a table make 44.5 MiB; 16383 rows, the most a BIFF5 sheet holds below its
// title row, make the largest workbook of this kind that the size limit lets in.
void PeakMemoryOfALargeWorkbook(benchmark::State& state)
{
    const lum::bench::Scratch scratch;
    const fs::path workbook = scratch.path / "LUM-COD";
    lum::bench::WriteLargeWorkbook(workbook, static_cast<int>(state.range(0)));
    const double fileMiB = static_cast<double>(fs::file_size(workbook)) / (1024 * 1024);
    const auto pictures = lum::bench::OneCellApart(workbook, scratch.path);
    double readPeak = 0, savePeak = 0, base = 0;
    for (auto _ : state) {
        base = PeakMiB({kBinDir + "/lum-table", "--help"});
        lum::bench::MakeOld(workbook);
        readPeak = PeakMiB({kBinDir + "/lum-table", "export", "--table", "all", "--format", "c", "-o", "-",
                            "--workbook", workbook.string()});
        lum::bench::MakeOld(workbook);
        savePeak = PeakMiB({kBinDir + "/lum-table", "import", "--table", "K", "--format", "text", "--force",
                            "--workbook", workbook.string(), pictures[1].string()});
    }
    state.counters["file_MiB"] = fileMiB;
    state.counters["size_limit_MiB"] = static_cast<double>(lum::kWorkbookSizeLimit) / (1024 * 1024);
    state.counters["program_MiB"] = base;
    state.counters["read_peak_MiB"] = readPeak;
    state.counters["save_peak_MiB"] = savePeak;
    state.SetLabel(RatioText(state, "read_ratio", readPeak / fileMiB, 1.3) + "; "
                   + RatioText(state, "save_ratio", savePeak / fileMiB, 1.3));
}
BENCHMARK(PeakMemoryOfALargeWorkbook)->Arg(12000)->Arg(16383)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
