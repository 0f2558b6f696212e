#pragma once

#include "common/character_code.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lum {

inline constexpr int kMaxModules = 16; // modules side by side, 1 ... kMaxModules

// How a text moves across the modules.
enum class TextMotion {
    Static,      // the first modules' worth of the text stands still
    ByColumn,    // one column to the left per step
    ByCharacter, // one character (and its blank column) to the left per step
};

struct RunningTextLayout {
    int modules = 4;
    bool blankColumn = true; // one blank column between characters
    TextMotion motion = TextMotion::ByColumn;
};

// The Windows-1252 codes of a UTF-8 text, one per character. Throws ConvertError naming,
// once each, the characters the code page does not hold, and for malformed UTF-8.
std::vector<std::uint8_t> RunningTextCodes(std::string_view utf8);

// A text on a row of 8 x 8 modules, as column bytes in the module's convention (bit 0
// the bottom dot).
//
// The text's columns are its characters' eight columns each, with one blank column
// between two characters when the layout asks for it. A running text loops through its
// column stream: the text's columns and then blank ones, as many as it takes the text to
// leave the modules before it comes again (one module width; moving by characters, one
// blank character per module, so every step is as wide). At step s the modules show the
// stream from column s x stepWidth() on, read round: step 0 shows the text standing at
// the left edge. A static text's stream is what the modules show: the text's first
// columns, blank ones after a short text.
class RunningText {
public:
    // The characters of the text in order, each as its eight columns. Throws
    // std::invalid_argument for a module count outside 1 ... kMaxModules.
    RunningText(std::span<const CharacterCode> characters, const RunningTextLayout& layout);

    const RunningTextLayout& layout() const { return layout_; }
    std::size_t characterCount() const { return characterCount_; }
    std::size_t shownColumns() const { return 8 * static_cast<std::size_t>(layout_.modules); }
    const std::vector<std::uint8_t>& textColumns() const { return text_; }
    const std::vector<std::uint8_t>& stream() const { return stream_; }
    // Columns the text moves per step: 0 when it stands still.
    std::size_t stepWidth() const { return stepWidth_; }
    // Steps until the text is back where it began, at least 1.
    std::size_t stepCount() const;

    // What the modules show at a step (taken round the loop): shownColumns() columns.
    std::vector<std::uint8_t> frame(std::size_t step) const;
    // The same into `columns`, which must hold shownColumns() bytes.
    void frameInto(std::size_t step, std::span<std::uint8_t> columns) const;

private:
    RunningTextLayout layout_;
    std::size_t characterCount_ = 0;
    std::size_t stepWidth_ = 0;
    std::vector<std::uint8_t> text_;
    std::vector<std::uint8_t> stream_;
};

} // namespace lum
