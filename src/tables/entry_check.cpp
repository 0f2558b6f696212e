/*
 * Judges a typed code text after converting it to Windows-1252, so that length and letter case
 * refer to the stored bytes.
 */
#include "tables/entry_check.hpp"

#include "common/cp1252.hpp"
#include "common/hex_text.hpp"

#include <algorithm>

namespace lum {
namespace {

bool HasUpperCaseForm(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z')
        return true;
    if (byte == 0x9A || byte == 0x9C || byte == 0x9E || byte == 0xFF) // š œ ž ÿ
        return true;
    return byte >= 0xE0 && byte <= 0xFE && byte != 0xF7; // à ... þ without ÷
}

} // namespace

EntryCheck CheckEntryText(std::string_view text)
{
    const std::string stored = Utf8ToCp1252(text).bytes;
    // This runs before the length check, so "abc" is WrongText, not WrongLength.
    if (std::any_of(stored.begin(), stored.end(),
                    [](char c) { return HasUpperCaseForm(static_cast<unsigned char>(c)); }))
        return EntryCheck::WrongText;
    if (stored.size() != 2)
        return EntryCheck::WrongLength;
    // "00" has to pass before the next test, which refuses the other texts of value 0.
    if (stored == "00")
        return EntryCheck::Accepted;
    if (HexTextValue(stored) == 0)
        return EntryCheck::WrongText;
    return EntryCheck::Accepted;
}

} // namespace lum
