/*
 * Turns characters into clipboard text and clipboard text back into characters. Writing goes
 * through WriteTextArt with a comment line on top; reading picks between text art and eight bare
 * hex bytes by looking for an equals sign. ReadClipboardCharacter builds on
 * ReadClipboardCharacters and adds the limit to one. PlaceCharacters then moves the numbers that
 * were read to their place in the target table.
 */
#include "convert/character_clipboard.hpp"

#include "common/hex_text.hpp"
#include "common/quoted.hpp"
#include "convert/convert_error.hpp"
#include "convert/text_art.hpp"

#include <optional>
#include <vector>

namespace lum {

namespace {

const char* const kWhatFits = "Eingefügt werden können acht Hex-Bytes wie „18 24 42 81 81 42 24 18“ oder "
                              "Zeichen als Textbild: die Kopfzeile „= XX“ und acht Zeilen aus „#“ und „.“.";

std::string HexBytesText(const CharacterCode& code)
{
    std::string text;
    for (const std::uint8_t byte : code)
        text += (text.empty() ? "" : " ") + HexByteText(byte);
    return text;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

// A run of separators counts as one, so "18, 24" gives two words and no empty one between them.
// The words are views into `text` and must not outlive it.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::optional<std::uint8_t> HexByte(std::string_view word)
{
    if (word.starts_with("0x") || word.starts_with("0X"))
        word.remove_prefix(2);
    // Also catches a bare "0x", which is empty once the prefix is gone. One digit is enough: "8"
    // is read as 0x08.
    if (word.empty() || word.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char c : word) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // "4F" gives 4, then 4 * 16 + 15 = 79. Two digits at most keep the value within a byte.
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

CharacterCode ReadHexBytes(std::string_view text)
{
    const std::vector<std::string_view> words = Words(text);
    if (words.empty())
        throw ConvertError(std::string("Die Zwischenablage enthält keinen Text. ") + kWhatFits);
    CharacterCode code{};
    // Runs over all words, even past the eighth, so that a word that is no hex byte is named
    // before the count is complained of.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto byte = HexByte(words[i]);
        if (!byte)
            throw ConvertError("Die Zwischenablage enthält " + QuotedStart(words[i], 20) + ", das ist kein Hex-Byte. "
                               + kWhatFits);
        // Keeps surplus words from writing past the array; the count check below then refuses the
        // text.
        if (i < code.size())
            code[i] = *byte;
    }
    if (words.size() != code.size())
        throw ConvertError("Die Zwischenablage enthält " + std::to_string(words.size()) + " statt 8 Hex-Bytes. "
                           + kWhatFits);
    return code;
}

} // namespace

std::string CharacterClipboardText(std::uint8_t number, const CharacterCode& code)
{
    return WriteTextArt({{number, code}}, {HexBytesText(code)});
}

std::string CharactersClipboardText(char letter, const GlyphTable& characters)
{
    std::string comment = "Tabelle " + Quoted(std::string(1, letter));
    if (!characters.empty()) {
        const int first = characters.begin()->first;
        const int last = characters.rbegin()->first;
        // A single character is named by its number alone, without a range.
        comment += ", Zeichen " + std::to_string(first) + (last > first ? " bis " + std::to_string(last) : "");
    }
    return WriteTextArt(characters, {comment});
}

// Text art always has a header "= XX"; eight bytes never hold a "=".
GlyphTable ReadClipboardCharacters(std::string_view text)
{
    // Empty text has no equals sign either and so ends in ReadHexBytes, whose message says that
    // the clipboard holds no text.
    if (text.find('=') == std::string_view::npos)
        return {{0, ReadHexBytes(text)}};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return ReadTextArt({bytes, text.size()}, "Zwischenablage");
}

CharacterCode ReadClipboardCharacter(std::string_view text)
{
    const GlyphTable characters = ReadClipboardCharacters(text);
    // Only text art can get here with another count, since hex bytes give exactly one character.
    if (characters.size() != 1)
        throw ConvertError("Die Zwischenablage enthält " + std::to_string(characters.size())
                           + " Zeichen; eingefügt werden kann hier nur eines.");
    return characters.begin()->second;
}

TableImport PlaceCharacters(const GlyphTable& characters, char letter, std::uint8_t first)
{
    TableImport placed{letter, {}};
    if (characters.empty())
        return placed;
    // The same shift for all characters keeps their gaps. It may be negative: numbers 65 to 70
    // placed from 10 on shift by -55 and end at 15.
    const int shift = first - characters.begin()->first;
    const int last = characters.rbegin()->first + shift;
    // The table is ordered, so checking the highest number covers the rest: numbers 0 and 100
    // placed from 200 on would end at 300. The check comes before the loop, whose cast to a byte
    // would otherwise wrap such a number round to a low one.
    if (last > 255)
        throw ConvertError("Die " + std::to_string(characters.size())
                           + " Zeichen der Zwischenablage reichen ab "
                             "Zeichen "
                           + std::to_string(first) + " bis " + std::to_string(last)
                           + "; eine Tabelle endet mit Zeichen 255. Es wurde nichts eingefügt.");
    for (const auto& [number, code] : characters)
        placed.characters.emplace(static_cast<std::uint8_t>(number + shift), code);
    return placed;
}

} // namespace lum
