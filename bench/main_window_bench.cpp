// The main window as the end of the splash shows it (load of the workbook, every control,
// the first paint), offscreen, beside an empty main window of Qt's shown the same way.
// The peak resident memory of the process after the first showing is printed too, and
// that of the whole program started as a user starts it.
#include "bench_workbooks.hpp"

#include "platform/data_places_override.hpp"
#include "platform/forms.hpp"
#include "shell/main_window.hpp"

#include <QCoreApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// The delivered workbook and help texts in a directory of their own, as beside the program.
struct ProgramDirectoryCopy : lum::bench::Scratch {
    explicit ProgramDirectoryCopy(bool withProgram = false)
    {
        for (const char* name : {"LUM-COD", "LUM-HLP.txt", "LUM-HWM.txt"})
            fs::copy_file(fs::path(LUM_BIN_DIR) / name, path / name);
        if (withProgram)
            fs::copy_file(fs::path(LUM_BIN_DIR) / "lum", path / "lum");
    }
};

void ShowAndPaint(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
}

void MainWindowShown(benchmark::State& state)
{
    const ProgramDirectoryCopy copy;
    const lum::ScopedProgramDirectory places(copy.path.string());
    const double before = PeakResidentMiB();
    double firstMs = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lum::LUM& window = lum::Forms::get<lum::LUM>();
        ShowAndPaint(window);
        state.PauseTiming();
        if (firstMs < 0)
            firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The first showing is the one a user waits for: fonts and styles are loaded then.
    state.counters["first_show_ms"] = firstMs;
    state.counters["peak_rss_mib"] = PeakResidentMiB();
    state.counters["rss_growth_mib"] = PeakResidentMiB() - before;
}
BENCHMARK(MainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

// Reference: an empty QMainWindow shown and painted the same way.
void EmptyQtMainWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        auto* window = new QMainWindow;
        ShowAndPaint(*window);
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(EmptyQtMainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole program from its start through the splash to the main window, ended after
// eight seconds: its peak resident memory (the splash lasts six).
void WholeProgramStartPeakMemory(benchmark::State& state)
{
    const ProgramDirectoryCopy copy(true);
    const std::string program = (copy.path / "lum").string();
    for (auto _ : state) {
        std::vector<char*> argv{const_cast<char*>("timeout"), const_cast<char*>("8"),
                                const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "timeout", nullptr, nullptr, argv.data(), environ) != 0
            || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 124) {
            state.SkipWithError("lum did not run until it was ended");
            return;
        }
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["peak_rss_mib"] = static_cast<double>(children.ru_maxrss) / 1024.0;
}
BENCHMARK(WholeProgramStartPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
