// A full 27256 image through the EPROM window, offscreen, with every yield and repaint,
// from the opening of the window (which loads the workbook) to its closing.
#include "bench_workbooks.hpp"

#include "eprom/eprom_window.hpp"
#include "platform/command_button.hpp"
#include "platform/forms.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <QCoreApplication>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch directory holding a workbook made by a spreadsheet program.
struct ScratchCopy : lum::bench::Scratch {
    ScratchCopy() { fs::copy_file(fs::path(LUM_FIXTURES_DIR) / "workbooks" / "gnumeric-biff5.xls", path / "LUM-COD"); }
};

void WindowRunOf27256(benchmark::State& state)
{
    const ScratchCopy scratch;
    lum::LUMF5::setFiles(lum::EpromWindowFiles{scratch.path / "LUM-COD", scratch.path});
    for (auto _ : state) {
        lum::LUMF5& window = lum::Forms::get<lum::LUMF5>();
        window.show();
        QTest::mouseClick(&(*window.optEprom)(2), Qt::LeftButton);
        QTest::mouseClick(window.cmdCode, Qt::LeftButton);
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (fs::file_size(scratch.path / "EPR-COD") != 32768)
        state.SkipWithError("the image is not 32768 bytes long");
    lum::LUMF5::setFiles(std::nullopt);
}
BENCHMARK(WindowRunOf27256)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same run over the user tables K ... Z with empty code cells: it stores "00" into
// each of the 32768 and saves them.
void WindowRunOf27256OverEmptyUserTables(benchmark::State& state)
{
    const ScratchCopy scratch;
    const fs::path workbook = scratch.path / "LUM-COD";
    lum::LUMF5::setFiles(lum::EpromWindowFiles{workbook, scratch.path});
    for (auto _ : state) {
        state.PauseTiming();
        // Built-in tables filled, the 16 user tables without codes.
        lum::bench::WriteBytes(
            workbook, lum::bench::CharacterWorkbook("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 256,
                                                    [](char letter, int, int) { return letter <= 'J' ? "3E" : ""; }));
        state.ResumeTiming();
        lum::LUMF5& window = lum::Forms::get<lum::LUMF5>();
        window.show();
        QTest::mouseClick(&(*window.optEprom)(2), Qt::LeftButton);
        for (int bank = 0; bank < 16; ++bank)
            (*window.scrBereich)(bank).setValue(11 + bank); // K ... Z
        QTest::mouseClick(window.cmdCode, Qt::LeftButton);
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (fs::file_size(scratch.path / "EPR-COD") != 32768)
        state.SkipWithError("the image is not 32768 bytes long");
    std::ifstream in(workbook, std::ios::binary);
    const std::vector<std::uint8_t> saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const lum::WorkbookDocument after = lum::WorkbookDocument::fromBytes(saved, workbook.string());
    if (after.cell(*after.findSheet("Z"), 256, 8).text != "00")
        state.SkipWithError("the run did not store its codes");
    lum::LUMF5::setFiles(std::nullopt);
}
BENCHMARK(WindowRunOf27256OverEmptyUserTables)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the figure above that is not the run: the window's opening with the
// workbook load, and its closing.
void WindowOpenAndClose(benchmark::State& state)
{
    const ScratchCopy scratch;
    lum::LUMF5::setFiles(lum::EpromWindowFiles{scratch.path / "LUM-COD", scratch.path});
    for (auto _ : state) {
        lum::LUMF5& window = lum::Forms::get<lum::LUMF5>();
        window.show();
        QCoreApplication::processEvents();
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    lum::LUMF5::setFiles(std::nullopt);
}
BENCHMARK(WindowOpenAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
