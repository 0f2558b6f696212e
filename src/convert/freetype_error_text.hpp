#pragma once

#include <string>

namespace lum {

// A German sentence for a FreeType error code, with the code for the curious:
// "Die Schriftdatei ist beschädigt (FreeType-Fehler 0x03)."
std::string FreeTypeErrorText(int error);

} // namespace lum
