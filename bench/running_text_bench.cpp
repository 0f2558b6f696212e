// A 1000-character running text on 16 modules: every step computed and drawn in the
// window's preview, offscreen, beside the computation of the step's columns alone.
#include "convert/running_text.hpp"
#include "convert/running_text_glyphs.hpp"
#include "convert/running_text_window.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/forms.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "tables/workbook_store.hpp"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kModules = 16;

fs::path Workbook() { return fs::path(LUM_FIXTURES_DIR) / "workbooks" / "gnumeric-biff5.xls"; }

// Table A of the fixture lights about half the dots of every character.
std::string ThousandCharacters()
{
    const std::string words = "Laufschrift auf sechzehn Modulen, Zeichen um Zeichen! ";
    std::string text;
    while (text.size() < 1000)
        text += words.substr(0, std::min(words.size(), 1000 - text.size()));
    return text;
}

void ColumnsOfEveryStep(benchmark::State& state)
{
    const auto store = lum::WorkbookStore::open(Workbook().string());
    const auto glyphs = lum::ReadTextGlyphs(*store, 'A', lum::RunningTextCodes(ThousandCharacters()));
    const lum::RunningText text(glyphs.characters, {.modules = kModules});
    std::vector<std::uint8_t> columns(text.shownColumns());
    std::size_t step = 0;
    for (auto _ : state) {
        text.frameInto(step++, columns);
        benchmark::DoNotOptimize(columns.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["steps"] = static_cast<double>(text.stepCount());
}
BENCHMARK(ColumnsOfEveryStep);

// One step forward as the button makes it, then the preview painted at once.
void PreviewDrawsEveryStep(benchmark::State& state)
{
    lum::LUMF6& window = lum::Forms::get<lum::LUMF6>();
    window.prepare({Workbook().string(), 'A'});
    window.show();
    window.hscModule->setValue(kModules);
    const std::string text = ThousandCharacters();
    window.txtText->setText(QString::fromStdString(text));
    QCoreApplication::processEvents();
    if (window.runningText().characterCount() != 1000)
        state.SkipWithError("the text did not reach the window");
    for (auto _ : state) {
        window.cmdVor_Click();
        window.picVorschau->repaint();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["width_px"] = window.picVorschau->width();
    window.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(PreviewDrawsEveryStep)->UseRealTime();

} // namespace
