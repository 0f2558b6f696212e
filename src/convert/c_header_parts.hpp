#pragma once

#include <cstdint>
#include <string>

namespace lum {

// What every C header LUM writes has in common.

// Throws ConvertError, in German, when `name` cannot name the array of a C header.
void RequireArrayName(const std::string& name);

// The lines that make PROGMEM put an array into the flash of an AVR and mean nothing on
// any other compiler, so the header also compiles on a host.
extern const char* const kProgmemSupport;

// The name in capitals, for the include guard and the macros.
std::string MacroName(std::string name);

// "0x4F".
std::string CHexByte(std::uint8_t byte);

} // namespace lum
