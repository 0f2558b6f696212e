// The running text on any layout and characters the fuzz bytes choose, and the reading
// of a typed text into codes. Every step shows as many columns as the modules have, the
// text comes round to where it began after its step count, a moving text moves left by
// its step width from one step to the next, and step 0 shows the text at the left edge.
// The exports of short texts run too, refusing only an empty text. Only ConvertError may
// leave the text reading.
#include "convert/convert_error.hpp"
#include "convert/running_text.hpp"
#include "convert/running_text_export.hpp"
#include "convert/sheet_geometry.hpp"
#include "fuzz_support.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void CheckFrames(const lum::RunningText& text)
{
    const std::size_t shown = text.shownColumns();
    const std::size_t steps = text.stepCount();
    const std::size_t width = text.stepWidth();
    if (steps == 0)
        lum::fuzz::Fail();
    const std::vector<std::uint8_t> first = text.frame(0);
    if (first.size() != shown || text.frame(steps) != first)
        lum::fuzz::Fail(); // a step of another width, or a loop that does not close
    const std::vector<std::uint8_t>& columns = text.textColumns();
    if (!std::equal(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(std::min(shown, columns.size())),
                    columns.begin()))
        lum::fuzz::Fail(); // step 0 is not the text at the left edge
    std::vector<std::uint8_t> previous = first;
    for (std::size_t step = 1; step < std::min<std::size_t>(steps, 64); ++step) {
        const std::vector<std::uint8_t> now = text.frame(step);
        if (width < shown
            && !std::equal(now.begin(), now.end() - static_cast<std::ptrdiff_t>(width),
                           previous.begin() + static_cast<std::ptrdiff_t>(width)))
            lum::fuzz::Fail(); // the text did not move left by its step width
        previous = now;
    }
}

void ExportShortText(const lum::RunningText& text, lum::RunningTextExport options)
{
    options.layout = text.layout();
    options.dotSize = lum::kMinDotSize;
    lum::WriteRunningTextHeader(text, "fuzz", options);
    if (lum::RunningTextBinary(text) != text.stream())
        lum::fuzz::Fail();
    if (text.stepCount() * text.shownColumns() <= 512) {
        lum::WriteRunningTextGif(text, options);
        lum::WriteRunningTextPng(text, options);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lum::fuzz::ByteTaker bytes({data, size});
    const std::uint8_t shape = bytes.u8();
    lum::RunningTextLayout layout;
    layout.modules = 1 + (shape & 0x0F);
    layout.blankColumn = (shape & 0x10) != 0;
    layout.motion = static_cast<lum::TextMotion>(((shape >> 5) & 0x03) % 3);
    const std::size_t count = bytes.u8() % 40;
    std::vector<lum::CharacterCode> characters(count);
    for (lum::CharacterCode& character : characters)
        for (std::uint8_t& column : character)
            column = bytes.u8();

    const lum::RunningText text(characters, layout);
    CheckFrames(text);
    lum::RunningTextExport options;
    options.stepMilliseconds = 1 + bytes.u8() * 19;
    try {
        ExportShortText(text, options);
    } catch (const lum::ConvertError&) {
        if (count != 0)
            lum::fuzz::Fail(); // only an empty text has nothing to export
    }

    const std::span<const std::uint8_t> rest = bytes.rest();
    try {
        const std::vector<std::uint8_t> codes =
            lum::RunningTextCodes({reinterpret_cast<const char*>(rest.data()), rest.size()});
        if (codes.size() > rest.size())
            lum::fuzz::Fail(); // more characters than bytes
    } catch (const lum::ConvertError&) {}
    return 0;
}
