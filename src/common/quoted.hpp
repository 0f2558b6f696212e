#pragma once

#include <string>
#include <string_view>

namespace lum {

// A name as a message shows it, in German quotation marks: „LUM-COD“. File names in
// messages go through here, so that they look alike wherever they are reported.
inline std::string Quoted(std::string_view name)
{
    std::string text = "„";
    text += name;
    text += "“";
    return text;
}

// A text of any length quoted by its start: cut after `longest` bytes (at a character
// boundary of UTF-8) and marked "…", so a message about it still fits a message box.
inline std::string QuotedStart(std::string_view text, std::size_t longest)
{
    if (text.size() <= longest)
        return Quoted(text);
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return Quoted(std::string(text.substr(0, cut)) + "…");
}

} // namespace lum
