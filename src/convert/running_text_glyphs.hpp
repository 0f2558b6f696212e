#pragma once

#include "common/character_code.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lum {

class WorkbookStore;

// The characters of a text as one table draws them, read from the workbook by the rule
// every export follows (CodeCellByte): a cell that gives no byte, and an empty one, stays
// dark. Each such cell of a character the text uses is noted once, however often the
// text uses the character.
struct TextGlyphs {
    std::vector<CharacterCode> characters; // one per code of the text, in its order
    std::vector<std::string> faults;       // German, one per cell (or missing character)
    // The faults of cells that hold no byte (CodeCellHoldsNoByte), which count 0 and are
    // named wherever the text goes.
    std::vector<std::string> noByteCells;
    // The first fault an export refuses, as an EPROM image would: a cell that is no
    // byte, or a character past the end of a short table. An empty cell counts as 0.
    std::optional<std::string> refusal;
};

// Throws the workbook's own errors for a missing sheet or field.
TextGlyphs ReadTextGlyphs(WorkbookStore& workbook, char letter, std::span<const std::uint8_t> codes);

// The faults as one German message: the heading, then one line each; a long list ends
// with how many more there are.
std::string DescribeGlyphFaults(char letter, const std::vector<std::string>& faults);

} // namespace lum
