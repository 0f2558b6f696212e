/*
 * Turns a FreeType error number into a German message: a switch picks the sentence for the kind of
 * failure, and the number follows in hex, so that errors sharing one sentence can still be told
 * apart.
 */
#include "convert/freetype_error_text.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace lum {
namespace {

const char* Sentence(int base)
{
    switch (base) {
    case FT_Err_Unknown_File_Format: return "FreeType erkennt darin kein Schriftformat";
    case FT_Err_Out_Of_Memory:
    case FT_Err_Array_Too_Large:
    case FT_Err_Glyph_Too_Big:
    case FT_Err_Bbx_Too_Big:
    case FT_Err_Raster_Overflow: return "Die Schrift ist zu groß, um sie zu lesen";
    case FT_Err_Invalid_Pixel_Size:
    case FT_Err_Invalid_PPem: return "Die Schrift hat diese Größe nicht";
    case FT_Err_Invalid_Stream_Operation:
    case FT_Err_Invalid_Stream_Read:
    case FT_Err_Invalid_Stream_Seek:
    case FT_Err_Invalid_Stream_Skip:
    case FT_Err_Invalid_Frame_Read: return "Die Schriftdatei ist abgeschnitten oder beschädigt";
    case FT_Err_Unimplemented_Feature:
    case FT_Err_Invalid_Version: return "Die Schrift nutzt etwas, das FreeType nicht kann";
    default: return "Die Schriftdatei ist beschädigt";
    }
}

} // namespace

std::string FreeTypeErrorText(int error)
{
    // FreeType can carry a module number above the low byte; the cases compare bare codes, so it
    // is cut off first. The rest fits two hex digits, which keeps the suffix at 24 characters.
    const int base = FT_ERROR_BASE(error);
    char code[32];
    std::snprintf(code, sizeof code, " (FreeType-Fehler 0x%02X).", static_cast<unsigned>(base));
    return std::string(Sentence(base)) + code;
}

} // namespace lum
