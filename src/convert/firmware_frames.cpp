/*
 * Lays out each kind of content as a column stream with its step figures, and reads single frames
 * back out of it. The builders differ in how they fill the stream and how far a step advances, so
 * that one formula in frame() serves them all.
 */
#include "convert/firmware_frames.hpp"

#include <stdexcept>

namespace lum {
namespace {

void RequireModules(int modules)
{
    if (modules < 1 || modules > kMaxModules)
        throw std::invalid_argument("firmware frames: module count out of range");
}

} // namespace

// A step past the end wraps at stepCount. With stepWidth and patternColumns 8, step 2 starts at
// 16, and strip columns 0 to 7 and 8 to 15 both read stream[16] to stream[23]. The stream must not
// be empty and stepCount and patternColumns not 0, as each is a divisor.
std::vector<std::uint8_t> FirmwareFrames::frame(std::size_t step) const
{
    std::vector<std::uint8_t> columns(shownColumns());
    const std::size_t first = (step % stepCount) * stepWidth;
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = stream[(first + i % patternColumns) % stream.size()];
    return columns;
}

FirmwareFrames FramesOfRunningText(const RunningText& text, int stepMilliseconds, std::string description)
{
    FirmwareFrames frames;
    frames.modules = text.layout().modules;
    frames.stream = text.stream();
    frames.stepWidth = text.stepWidth();
    frames.stepCount = text.stepCount();
    frames.patternColumns = text.shownColumns();
    frames.stepMilliseconds = stepMilliseconds;
    frames.description = std::move(description);
    return frames;
}

FirmwareFrames FramesOfTimedRun(std::span<const CharacterCode> characters, int modules, int stepMilliseconds,
                                std::string description)
{
    RequireModules(modules);
    if (characters.empty())
        throw std::invalid_argument("firmware frames: a timed run without characters");
    FirmwareFrames frames;
    frames.modules = modules;
    for (const CharacterCode& character : characters)
        frames.stream.insert(frames.stream.end(), character.begin(), character.end());
    // A character is eight columns, so each step moves on by one whole character.
    frames.stepWidth = 8;
    frames.stepCount = characters.size();
    frames.patternColumns = 8;
    frames.stepMilliseconds = stepMilliseconds;
    frames.description = std::move(description);
    return frames;
}

FirmwareFrames FramesOfCharacters(std::span<const CharacterCode> characters, std::string description)
{
    RequireModules(static_cast<int>(characters.size()));
    FirmwareFrames frames;
    frames.modules = static_cast<int>(characters.size());
    for (const CharacterCode& character : characters)
        frames.stream.insert(frames.stream.end(), character.begin(), character.end());
    // A pattern as wide as the strip repeats nothing; stepWidth 0 and stepCount 1 keep their
    // defaults, so the picture stands.
    frames.patternColumns = frames.shownColumns();
    frames.description = std::move(description);
    return frames;
}

FirmwareFrames TestPictureFrames(int modules, int stepMilliseconds)
{
    RequireModules(modules);
    FirmwareFrames frames;
    frames.modules = modules;
    const std::size_t shown = frames.shownColumns();
    // One step for the dot and one per module: 2 modules give 3 frames of 16 columns, 48 bytes.
    frames.stepCount = 1 + static_cast<std::size_t>(modules);
    frames.stream.assign(frames.stepCount * shown, 0);
    frames.stream[0] = 0x80; // top dot of the first column
    // Frame 0 holds the dot, so module 1 of 2 lights at 2 * 16 + 8 = 40, which is column 8 of the
    // third frame.
    for (std::size_t module = 0; module < static_cast<std::size_t>(modules); ++module)
        frames.stream[(1 + module) * shown + 8 * module] = 0xFF;
    frames.stepWidth = shown;
    frames.patternColumns = shown;
    frames.stepMilliseconds = stepMilliseconds;
    frames.description = "das Testbild für " + std::to_string(modules) + (modules == 1 ? " Modul" : " Module");
    return frames;
}

} // namespace lum
