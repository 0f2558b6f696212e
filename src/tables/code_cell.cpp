#include "tables/code_cell.hpp"

#include "common/hex_text.hpp"
#include "tables/character_table.hpp"

namespace lum {

namespace {

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// A code text can be of any length; a message shows its start only, cut at a character
// boundary of the UTF-8 text.
std::string Shortened(std::string_view text)
{
    constexpr std::size_t kShown = 24;
    if (text.size() <= kShown)
        return std::string(text);
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "…";
}

} // namespace

std::optional<std::uint8_t> CodeCellByte(std::string_view text)
{
    const std::int32_t value = HexTextValue(text);
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::string CodeCellRefusal(char letter, int character, int column, std::string_view text)
{
    return "Tabelle " + Quoted(std::string(1, letter)) + ", Zeichen " + std::to_string(character)
        + ", Spalte " + Quoted(CodeFieldName(column)) + ": Der Code " + Quoted(Shortened(text))
        + " ist kein Byte (00 bis FF).";
}

} // namespace lum
