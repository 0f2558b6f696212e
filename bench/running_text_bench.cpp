// A 1000-character running text on 16 modules: every step computed and drawn in the
// window's preview, offscreen, beside the computation of the step's columns alone.
#include "convert/running_text.hpp"
#include "convert/running_text_glyphs.hpp"
#include "convert/running_text_window.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/forms.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "running_text_sample.hpp"
#include "tables/workbook_store.hpp"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using lum::bench::SampleWorkbook;
using lum::bench::ThousandCharacters;

namespace {

namespace fs = std::filesystem;

// Measures single steps of a running text at two depths. One benchmark fills a reused column
// buffer straight from the text object, while the other goes through the live window, its button
// handler and a forced repaint. Both take their characters and workbook from the shared sample, so
// their per-step times can be set side by side.
constexpr int kModules = 16;

void ColumnsOfEveryStep(benchmark::State& state)
{
    const auto store = lum::WorkbookStore::open(SampleWorkbook().string());
    const auto glyphs = lum::ReadTextGlyphs(*store, 'A', lum::RunningTextCodes(ThousandCharacters()));
    const lum::RunningText text(glyphs.characters, {.modules = kModules});
    std::vector<std::uint8_t> columns(text.shownColumns());
    // Never reset, so frameInto gets numbers past stepCount() once the iterations outnumber the
    // steps.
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
    window.prepare({SampleWorkbook().string(), 'A'});
    window.show();
    window.hscModule->setValue(kModules);
    const std::string text = ThousandCharacters();
    window.txtText->setText(QString::fromStdString(text));
    QCoreApplication::processEvents();
    // SkipWithError does not leave the function: the timed loop then runs zero times and the
    // window is still unloaded below.
    if (window.runningText().characterCount() != 1000)
        state.SkipWithError("the text did not reach the window");
    for (auto _ : state) {
        window.cmdVor_Click();
        // repaint() paints before it returns; update() would only queue a paint event, which this
        // loop never processes.
        window.picVorschau->repaint();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["width_px"] = window.picVorschau->width();
    window.unload();
    // Objects handed to deleteLater() are destroyed here, since no event loop runs between
    // benchmarks to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(PreviewDrawsEveryStep)->UseRealTime();

} // namespace
