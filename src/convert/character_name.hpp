#pragma once

#include <cstdint>
#include <string>

namespace lum {

// How exported files label a character number: its Windows-1252 character as UTF-8
// ("A", "Ä", "€"), or the usual short name of a control or blank character ("NUL", "SP",
// "DEL", "NBSP", "SHY"; the five numbers the code page leaves undefined are named as
// the C1 controls they stand for, "HOP" ...). No two numbers share a name.
std::string CharacterName(std::uint8_t number);

} // namespace lum
