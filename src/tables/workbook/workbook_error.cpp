/*
 * Builds the German message for a text that Windows-1252 can't hold, listing the characters at
 * fault, and hands it to the WorkbookError base.
 */
#include "tables/workbook/workbook_error.hpp"

#include "common/quoted.hpp"
#include "common/utf8.hpp"

#include <cstdio>

namespace lum {
namespace {

// Characters that show nothing in a message box are named by their number instead.
bool IsInvisible(char32_t c)
{
    // Both ends of a range count: 0x7F and 0x9F are given by number, 0x20 and 0xA0 as themselves.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F)
           || (c >= 0x205F && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF)
           || (c >= 0xE0000 && c <= 0xE007F);
}

// The characters 0x09 and 0x3A9 give: Die Zeichen „U+0009“, „Ω“ können ...
std::string UnstorableMessage(const std::string& file, const std::string& sheet,
                              const std::vector<char32_t>& characters, const std::string& place)
{
    std::string list;
    for (const char32_t c : characters) {
        if (!list.empty())
            list += ", ";
        list += "„";
        if (IsInvisible(c)) {
            char number[16];
            // Pads to four digits but cuts nothing off: 0xE0041 becomes U+E0041.
            std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
            list += number;
        } else {
            AppendUtf8(list, c);
        }
        list += "“";
    }
    const bool one = characters.size() == 1;
    return std::string(one ? "Das Zeichen " : "Die Zeichen ") + list + (one ? " kann" : " können")
           + " in der Arbeitsmappe " + Quoted(file) + " nicht gespeichert werden (Zeichensatz Windows-1252); Tabelle "
           + Quoted(sheet) + ", " + place + ". Es wurde nichts geschrieben.";
}

} // namespace

// file and sheet are each used twice in the base's arguments, whose order of evaluation is open,
// so neither may be moved there. The base is built before characters_, so the message still sees
// the full list.
UnstorableText::UnstorableText(std::string file, std::string sheet, std::vector<char32_t> characters,
                               const std::string& place)
    : WorkbookError(Kind::TextNotStorable, file, UnstorableMessage(file, sheet, characters, place), sheet),
      characters_(std::move(characters))
{}

} // namespace lum
