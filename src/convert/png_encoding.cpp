/*
 * Compresses packed RGB pixels into a PNG in memory through libpng's simplified API.
 */
#include "convert/png_encoding.hpp"

#include "convert/codecs/codec_implementations.hpp"

#include "convert/convert_error.hpp"

#include <png.h>

#include <string>

namespace lum {

std::vector<std::uint8_t> codecs::EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Room for the worst case, so the image is compressed once.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    // size goes in as the buffer's capacity and comes back as the bytes written, hence the resize.
    // Row stride 0 means rows without padding, so pixels must hold width * height * 3 bytes.
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        bytes.resize(size);
        return bytes;
    }
    throw ConvertError(std::string("Das PNG-Bild lässt sich nicht erzeugen (libpng: ") + image.message + ").");
}

} // namespace lum
