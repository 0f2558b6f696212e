/*
 * Converts text to character codes and lays the characters' columns out as a stream that frames
 * are cut from. The constructor does all the layout work: it joins the characters into text_, then
 * pads or cuts a copy into stream_ and sets stepWidth_ to suit the motion. Afterwards stepCount
 * and frameInto only compute positions in that stream.
 */
#include "convert/running_text.hpp"

#include "common/cp1252.hpp"
#include "common/utf8.hpp"
#include "convert/convert_error.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace lum {
namespace {

// „Ω“ (U+03A9)
std::string Described(char32_t codePoint)
{
    std::string utf8;
    AppendUtf8(utf8, codePoint);
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    return "„" + utf8 + "“ (" + number + ")";
}

} // namespace

// Malformed UTF-8 stops at once, whereas characters outside the code page are gathered first so
// that one message can name them all.
std::vector<std::uint8_t> RunningTextCodes(std::string_view utf8)
{
    std::vector<std::uint8_t> codes;
    std::vector<char32_t> refused;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto codePoint = DecodeUtf8(utf8, at);
        if (!codePoint)
            throw ConvertError("Der Text ist kein gültiges UTF-8.");
        if (const auto code = CodePointToCp1252(*codePoint))
            codes.push_back(*code);
        else if (std::find(refused.begin(), refused.end(), *codePoint) == refused.end())
            refused.push_back(*codePoint);
    }
    if (refused.empty())
        return codes;
    std::string list;
    for (const char32_t codePoint : refused)
        list += (list.empty() ? "" : ", ") + Described(codePoint);
    throw ConvertError((refused.size() == 1 ? "Das Zeichen " + list + " gibt es" : "Die Zeichen " + list + " gibt es")
                       + " in Windows-1252 nicht; die Laufschrift kann nur Zeichen dieser Codeseite zeigen.");
}

RunningText::RunningText(std::span<const CharacterCode> characters, const RunningTextLayout& layout)
    : layout_(layout), characterCount_(characters.size())
{
    if (layout.modules < 1 || layout.modules > kMaxModules)
        throw std::invalid_argument("RunningText: module count out of range");
    // Three characters with a gap make 3 x 8 + 2 = 26 columns. On four modules (32 columns) the
    // stream is 32 columns when static, 26 + 32 = 58 by column, and (3 + 4) x 9 = 63, or 7 steps,
    // by character.
    const std::size_t gap = layout.blankColumn ? 1 : 0;
    for (const CharacterCode& character : characters) {
        if (!text_.empty())
            text_.insert(text_.end(), gap, 0);
        text_.insert(text_.end(), character.begin(), character.end());
    }

    const std::size_t shown = shownColumns();
    stream_ = text_;
    switch (layout.motion) {
    // Cuts a long text as well as filling up a short one.
    case TextMotion::Static: stream_.resize(shown, 0); break;
    case TextMotion::ByColumn:
        stepWidth_ = 1;
        stream_.resize(text_.size() + shown, 0);
        break;
    case TextMotion::ByCharacter:
        // The gap after the last character comes with the blank tail.
        stepWidth_ = 8 + gap;
        stream_.resize((characters.size() + static_cast<std::size_t>(layout.modules)) * stepWidth_, 0);
        break;
    }
}

// A static text has step width 0, so it is answered before the division, which is exact for both
// motions.
std::size_t RunningText::stepCount() const { return stepWidth_ == 0 ? 1 : stream_.size() / stepWidth_; }

std::vector<std::uint8_t> RunningText::frame(std::size_t step) const
{
    std::vector<std::uint8_t> columns(shownColumns());
    frameInto(step, columns);
    return columns;
}

void RunningText::frameInto(std::size_t step, std::span<std::uint8_t> columns) const
{
    const std::size_t length = stream_.size();
    // With 58 columns, 32 shown and step 40, the frame takes columns 40 to 57 (18 of them) and
    // then 14 from the start. The step is reduced before it is multiplied, so a large step number
    // does not overflow.
    const std::size_t first = (step % stepCount()) * stepWidth_;
    const std::size_t shown = std::min(columns.size(), shownColumns());
    // The stream is never shorter than the modules: at most one turn round its end.
    const std::size_t before = std::min(shown, length - first);
    std::copy_n(stream_.begin() + static_cast<std::ptrdiff_t>(first), before, columns.begin());
    std::copy_n(stream_.begin(), shown - before, columns.begin() + static_cast<std::ptrdiff_t>(before));
}

} // namespace lum
