/*
 * Supplies the pieces that C header writers share: the check of the array name, the PROGMEM
 * fallback text, and the spelling of macros and hex bytes. A writer calls RequireArrayName before
 * it builds macros or text from the name.
 */
#include "convert/c_header_parts.hpp"

#include "common/hex_text.hpp"
#include "convert/c_identifier.hpp"
#include "convert/convert_error.hpp"

#include <cctype>

namespace lum {

const char* const kProgmemSupport =
    "#ifdef __AVR__\n#include <avr/pgmspace.h>\n#elif !defined(PROGMEM)\n#define PROGMEM\n#endif\n\n";

void RequireArrayName(const std::string& name)
{
    if (!IsCIdentifier(name))
        throw ConvertError("„" + name
                           + "“ taugt nicht als Name des Felds im C-Header: erlaubt sind "
                             "Buchstaben ohne Umlaute, Ziffern und „_“, keine Ziffer am Anfang und kein "
                             "Schlüsselwort von C.");
}

std::string MacroName(std::string name)
{
    // "lum_font" becomes "LUM_FONT". The cast is needed because toupper is undefined for negative
    // char values.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string CHexByte(std::uint8_t byte) { return "0x" + HexByteText(byte); }

} // namespace lum
