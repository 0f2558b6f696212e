// A full 27256 image through the EPROM window, offscreen, with every yield and repaint,
// from the opening of the window (which loads the workbook) to its closing.
#include "eprom/eprom_window.hpp"
#include "platform/command_button.hpp"
#include "platform/forms.hpp"
#include "platform/option_button.hpp"

#include <QCoreApplication>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

class ScratchCopy {
public:
    ScratchCopy()
    {
        std::string pattern = (fs::temp_directory_path() / "lum-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch directory");
        directory_ = pattern;
        fs::copy_file(fs::path(LUM_FIXTURES_DIR) / "workbooks" / "gnumeric-biff5.xls", directory_ / "LUM-COD");
    }
    ~ScratchCopy() { fs::remove_all(directory_); }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    const fs::path& directory() const { return directory_; }

private:
    fs::path directory_;
};

void WindowRunOf27256(benchmark::State& state)
{
    const ScratchCopy scratch;
    lum::LUMF5::setFiles(lum::EpromWindowFiles{scratch.directory() / "LUM-COD", scratch.directory()});
    for (auto _ : state) {
        lum::LUMF5& window = lum::Forms::get<lum::LUMF5>();
        window.show();
        QTest::mouseClick(&(*window.optEprom)(2), Qt::LeftButton);
        QTest::mouseClick(window.cmdCode, Qt::LeftButton);
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (fs::file_size(scratch.directory() / "EPR-COD") != 32768)
        state.SkipWithError("the image is not 32768 bytes long");
    lum::LUMF5::setFiles(std::nullopt);
}
BENCHMARK(WindowRunOf27256)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the figure above that is not the run: the window's opening with the
// workbook load, and its closing.
void WindowOpenAndClose(benchmark::State& state)
{
    const ScratchCopy scratch;
    lum::LUMF5::setFiles(lum::EpromWindowFiles{scratch.directory() / "LUM-COD", scratch.directory()});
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
