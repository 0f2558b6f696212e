// The public readers and writers of the formats that need libsrecord, FreeType, libpng
// or giflib, each a call into this program's codec table.
#include "convert/codecs/codec_table.hpp"
#include "convert/gif_animation.hpp"
#include "convert/png_encoding.hpp"

namespace lum {

// Like the other calls here, this asks Codecs() each time. Where the codecs come from a module,
// the first call loads it, so any of these functions can also throw LumError when loading fails.
FreeTypeFontResult ReadFreeTypeFont(std::span<const std::uint8_t> bytes, const FontReadOptions& options,
                                    std::string_view fileName)
{
    return Codecs().readFreeTypeFont(bytes, options, fileName);
}

GlyphTable ReadPngSheet(std::span<const std::uint8_t> bytes, const PngReadOptions& options, const std::string& fileName)
{
    return Codecs().readPngSheet(bytes, options, fileName);
}

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    return Codecs().encodePng(pixels, width, height);
}

TextDumpData ReadTextDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                          std::uint64_t offset)
{
    return Codecs().readTextDump(bytes, format, fileName, offset);
}

// The encoder is owned through a plain pointer from here until the destructor. If beginGif throws,
// no object exists and the destructor does not run.
GifAnimation::GifAnimation(int width, int height, std::span<const Rgb> palette)
    : encoder_(Codecs().beginGif(width, height, palette))
{}

// Codecs() already succeeded in the constructor, so the table is at hand and nothing has to be
// loaded during destruction.
GifAnimation::~GifAnimation() { Codecs().endGif(encoder_); }

void GifAnimation::addFrame(std::span<const std::uint8_t> indices, int delay)
{
    Codecs().addGifFrame(*encoder_, indices, delay);
}

// Does not release the encoder; that is left to the destructor.
std::vector<std::uint8_t> GifAnimation::finish() { return Codecs().finishGif(*encoder_); }

} // namespace lum
