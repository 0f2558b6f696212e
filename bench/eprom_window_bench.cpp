// A full 27256 image through the EPROM window, offscreen, with every yield and repaint,
// from the opening of the window (which loads the workbook) to its closing.
#include "eprom/eprom_window.hpp"
#include "platform/command_button.hpp"
#include "platform/forms.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "tables/character_table.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <QCoreApplication>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A workbook whose built-in tables are filled and whose 16 user tables have no codes.
void WriteWorkbookWithEmptyUserTables(const fs::path& path)
{
    std::vector<lum::NewSheet> sheets;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        lum::NewSheet sheet{std::string(1, letter), {}};
        sheet.rows.emplace_back();
        for (std::string_view field : lum::kCharacterFields)
            sheet.rows.back().push_back(lum::CellContent::textCell(std::string(field)));
        for (int k = 0; k < 256; ++k) {
            sheet.rows.push_back({lum::CellContent::numberCell(k)});
            for (int f = 0; letter <= 'J' && f < 8; ++f)
                sheet.rows.back().push_back(lum::CellContent::textCell("3E"));
        }
        sheets.push_back(std::move(sheet));
    }
    const std::vector<std::uint8_t> bytes = lum::WorkbookDocument::createBiff5(sheets).toBytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The same run over the user tables K ... Z with empty code cells: it stores "00" into
// each of the 32768 and saves them.
void WindowRunOf27256OverEmptyUserTables(benchmark::State& state)
{
    const ScratchCopy scratch;
    const fs::path workbook = scratch.directory() / "LUM-COD";
    lum::LUMF5::setFiles(lum::EpromWindowFiles{workbook, scratch.directory()});
    for (auto _ : state) {
        state.PauseTiming();
        WriteWorkbookWithEmptyUserTables(workbook);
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
    if (fs::file_size(scratch.directory() / "EPR-COD") != 32768)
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
