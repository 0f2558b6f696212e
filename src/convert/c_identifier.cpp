/*
 * Decides whether a text may be used as a variable name in generated C code. The checks run from
 * the shape of the name to the reserved forms and then the keyword list; the first one that fails
 * refuses it.
 */
#include "convert/c_identifier.hpp"

#include <algorithm>
#include <array>

namespace lum {
namespace {

// clang-format off
constexpr std::array<std::string_view, 54> kKeywords = {
    "alignas",   "alignof",  "auto",          "bool",         "break",     "case",
    "char",      "const",    "constexpr",     "continue",     "default",   "do",
    "double",    "else",     "enum",          "extern",       "false",     "float",
    "for",       "goto",     "if",            "inline",       "int",       "long",
    "nullptr",   "register", "restrict",      "return",       "short",     "signed",
    "sizeof",    "static",   "static_assert", "struct",       "switch",    "thread_local",
    "true",      "typedef",  "typeof",        "typeof_unqual", "union",    "unsigned",
    "void",      "volatile", "while",         "_Alignas",     "_Alignof",  "_Atomic",
    "_Bool",     "_Complex", "_Generic",      "_Imaginary",   "_Noreturn", "_Thread_local",
};
// clang-format on

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// Plain ranges instead of isdigit or isalpha, so the locale cannot let an umlaut through.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool IsCIdentifier(std::string_view name)
{
    if (name.empty() || !IsLetter(name.front()))
        return false;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c); }))
        return false;
    // "_x" passes, while "_X" and "__x" do not; the size check lets a single "_" through without
    // reading past its end.
    if (name.size() >= 2 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z')))
        return false;
    // The comparison minds case, as C does: "int" is refused and "Int" is accepted.
    return std::find(kKeywords.begin(), kKeywords.end(), name) == kKeywords.end();
}

} // namespace lum
