#pragma once

#include "common/character_code.hpp"
#include "convert/running_text.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum {

// What a firmware shows, in the one form every content takes: a stream of column bytes
// (bit 0 the bottom dot) from which each step reads its frame. At step s the strip shows,
// for its column i, stream[(s x stepWidth + i mod patternColumns) mod stream length]: a
// running text reads on along its stream, a timed run repeats one character on every
// module, and a picture sequence keeps its frames one after the other.
struct FirmwareFrames {
    int modules = 1;
    std::vector<std::uint8_t> stream;
    std::size_t stepWidth = 0; // 0: a picture that stands
    std::size_t stepCount = 1;
    std::size_t patternColumns = 8; // at most the strip's columns
    int stepMilliseconds = 0;       // the time each step stands; unused when it stands
    std::string description;        // UTF-8, for the comments of the generated code

    std::size_t shownColumns() const { return 8 * static_cast<std::size_t>(modules); }
    std::vector<std::uint8_t> frame(std::size_t step) const;
};

// The running text's own loop, step for step as its preview shows it.
FirmwareFrames FramesOfRunningText(const RunningText& text, int stepMilliseconds, std::string description);

// The characters one after the other, each on every module of the strip, as the panel
// shows a timed run.
FirmwareFrames FramesOfTimedRun(std::span<const CharacterCode> characters, int modules, int stepMilliseconds,
                                std::string description);

// One character on each module, standing: as many modules as characters.
FirmwareFrames FramesOfCharacters(std::span<const CharacterCode> characters, std::string description);

// The wiring check: first the top-left dot of the leftmost module alone, then the first
// column of each module in turn from the left. A board wired otherwise than set shows the
// dot elsewhere, or the column running the wrong way.
FirmwareFrames TestPictureFrames(int modules, int stepMilliseconds);

} // namespace lum
