/*
 * Turns a content request into frames. Each kind has the values it uses checked first, then its
 * text or number range becomes character codes, the codes become glyphs from the workbook table,
 * and a frame builder lays them out. The test picture needs no glyphs and skips the lookup.
 */
#include "convert/firmware_content.hpp"

#include "common/playback_speed_bar.hpp"
#include "convert/convert_error.hpp"
#include "convert/running_text_export.hpp"
#include "convert/running_text_glyphs.hpp"

#include <numeric>

namespace lum {
namespace {

// The lookup reports a failure in refusal instead of throwing; turning it into a ConvertError here
// keeps callers from going on with an incomplete list.
std::vector<CharacterCode> Glyphs(WorkbookStore& workbook, char table, const std::vector<std::uint8_t>& codes)
{
    TextGlyphs glyphs = ReadTextGlyphs(workbook, table, codes);
    if (glyphs.refusal)
        throw ConvertError(*glyphs.refusal);
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(glyphs.characters);
}

std::vector<std::uint8_t> TextCodes(const std::string& text)
{
    std::vector<std::uint8_t> codes = RunningTextCodes(text);
    if (codes.empty())
        throw ConvertError("Der Text ist leer; es gibt nichts auszugeben.");
    return codes;
}

} // namespace

FirmwareFrames ReadFirmwareFrames(WorkbookStore& workbook, const FirmwareContent& content)
{
    switch (content.kind) {
    case FirmwareContentKind::RunningText: {
        RequireModuleCount(content.layout.modules);
        // A static text has no steps to time, so its step time goes unchecked.
        if (content.layout.motion != TextMotion::Static)
            RequireStepMilliseconds(content.stepMilliseconds);
        const auto glyphs = Glyphs(workbook, content.table, TextCodes(content.text));
        const RunningText text(glyphs, content.layout);
        return FramesOfRunningText(text, content.stepMilliseconds, "die Laufschrift „" + content.text + "“");
    }
    case FirmwareContentKind::TimedRun: {
        RequireModuleCount(content.layout.modules);
        RequireStepMilliseconds(content.stepMilliseconds);
        if (content.first < 0 || content.last > 255 || content.first > content.last)
            throw ConvertError("Für die Zeichen nur Werte zwischen 0 und 255 einsetzbar, zuerst der kleinere, dann"
                               " der größere.");
        // Both ends count: 65 to 67 gives 67 - 65 + 1 = 3 codes, 65, 66 and 67. The check above
        // keeps the size positive and each code within a byte.
        std::vector<std::uint8_t> codes(static_cast<std::size_t>(content.last - content.first + 1));
        std::iota(codes.begin(), codes.end(), static_cast<std::uint8_t>(content.first));
        return FramesOfTimedRun(Glyphs(workbook, content.table, codes), content.layout.modules,
                                content.stepMilliseconds,
                                "die Zeichen " + std::to_string(content.first) + " bis " + std::to_string(content.last)
                                    + " der Tabelle " + std::string(1, content.table) + " nacheinander");
    }
    case FirmwareContentKind::Characters: {
        const std::vector<std::uint8_t> codes = TextCodes(content.text);
        // The text sets the module count here, one per code; layout.modules is ignored.
        RequireModuleCount(static_cast<int>(codes.size()));
        return FramesOfCharacters(Glyphs(workbook, content.table, codes),
                                  "die Zeichen „" + content.text + "“, eines je Modul");
    }
    case FirmwareContentKind::TestPicture:
        RequireModuleCount(content.layout.modules);
        RequireStepMilliseconds(content.stepMilliseconds);
        return TestPictureFrames(content.layout.modules, content.stepMilliseconds);
    }
    throw std::logic_error("unknown firmware content");
}

} // namespace lum
