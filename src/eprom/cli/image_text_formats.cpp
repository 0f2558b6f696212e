#include "eprom/cli/image_text_formats.hpp"

#include "convert/codecs/codec_table.hpp"

#include <stdexcept>

namespace lum {

// A binary image needs no library: only the text formats load the codecs.
std::vector<std::uint8_t> FormatImage(std::span<const std::uint8_t> image, DumpFormat format)
{
    switch (format) {
    case DumpFormat::Binary: return {image.begin(), image.end()};
    case DumpFormat::Auto: throw std::invalid_argument("FormatImage needs the format to write");
    case DumpFormat::IntelHex:
    case DumpFormat::MotorolaSRecord: break;
    }
    return Codecs().formatTextImage(image, format);
}

} // namespace lum
