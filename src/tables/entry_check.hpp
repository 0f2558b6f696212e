#pragma once

#include <string_view>

namespace lum {

enum class EntryCheck { Accepted, WrongLength, WrongText };

// The check of one code text typed into a user table, in this order: lower-case letters
// are wrong text; then anything but exactly two characters is a wrong length; "00" is
// accepted; a text whose HexTextValue is 0 is wrong text; the rest is accepted.
// The text is UTF-8 and is judged as the Windows-1252 text it is stored as: a character
// without a Windows-1252 code (or a malformed byte) counts as one "?". Lower case are the
// letters that have an upper-case form in Windows-1252: a ... z, š œ ž ÿ and à ... þ
// without ÷; "ß" has none and is not lower case.
EntryCheck CheckEntryText(std::string_view text);

} // namespace lum
