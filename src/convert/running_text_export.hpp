#pragma once

#include "common/colors.hpp"
#include "convert/running_text.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

class WorkbookStore;

enum class RunningTextFormat { CHeader, Binary, Gif, Png };

// What an export takes on, checked before any work: longer texts and larger pictures
// took minutes and gigabytes. A firmware's text is far shorter than the characters
// allowed; 65535 pixels is the widest picture that common viewers and image libraries
// open; the GIF's frames and pixels bound its time (a few seconds) and its size.
inline constexpr std::size_t kMaxRunningTextCharacters = 10000;
inline constexpr int kMaxPngWidth = 65535;
inline constexpr std::size_t kMaxGifFrames = 5000;
inline constexpr std::uint64_t kMaxGifPixels = 500'000'000; // all frames together

struct RunningTextExport {
    RunningTextFormat format = RunningTextFormat::CHeader;
    RunningTextLayout layout;
    int stepMilliseconds = 100; // 1 ... 5000
    // C header.
    std::string arrayName = "laufschrift"; // a C identifier, else ConvertError
    bool progmem = false;
    // GIF and PNG.
    int dotSize = 10; // kMinDotSize ... kMaxDotSize
    Rgb lit{255, 0, 0};
};

// Throw ConvertError for a module count outside 1 ... kMaxModules, and for a step time
// outside what the speed bar offers.
void RequireModuleCount(int modules);
void RequireStepMilliseconds(int milliseconds);

// The C header for firmware: the column stream as `static const uint8_t NAME[]`, with
// NAME_LENGTH, the columns the modules show, the columns per step, the step count and the
// milliseconds per step. `text` only labels it (UTF-8).
std::string WriteRunningTextHeader(const RunningText& text, std::string_view label, const RunningTextExport& options);

// The column stream, one byte a column.
std::vector<std::uint8_t> RunningTextBinary(const RunningText& text);

// Every step as a frame of the modules, drawn as a PNG sheet draws its characters (each
// module a cell of it), shown for the step's time in hundredths of a second (at least 1).
// More than kMaxGifFrames frames or kMaxGifPixels pixels are refused before drawing.
std::vector<std::uint8_t> WriteRunningTextGif(const RunningText& text, const RunningTextExport& options);

// The whole text in one picture, on as many modules as it fills; a static text as the
// modules show it. A picture wider than kMaxPngWidth is refused before drawing.
std::vector<std::uint8_t> WriteRunningTextPng(const RunningText& text, const RunningTextExport& options);

// The file of a text (UTF-8) drawn by table `letter`, as the options ask. The workbook is
// only read. Throws ConvertError for a text the code page cannot hold, an empty text or
// one beyond the limits above, a code an EPROM image would refuse, and options out of
// range; the workbook's own errors for a missing sheet or field.
std::vector<std::uint8_t> ExportRunningText(WorkbookStore& workbook, char letter, std::string_view utf8,
                                            const RunningTextExport& options);

} // namespace lum
