/*
 * Encodes a looping animated GIF into memory with giflib. The constructor writes the header, the
 * palette and the loop extension, each added frame appends its changed rectangle, and finishing
 * closes the stream and hands the bytes out. What giflib writes passes through a callback into one
 * byte vector, and a copy of the last frame is kept to find the differences. The free functions at
 * the end wrap the encoder for callers that hold it only as a pointer.
 */
#include "convert/gif_encoder.hpp"

#include "convert/codecs/codec_implementations.hpp"

#include "convert/convert_error.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace lum {
namespace {

[[noreturn]] void Fail(int error)
{
    throw ConvertError(std::string("Das GIF-Bild lässt sich nicht erzeugen (giflib: ") + GifErrorString(error) + ").");
}

// For giflib calls on an open file, which leave their error code in gif->Error; opening and
// closing report theirs through a separate variable.
void Check(GifFileType* gif, int result)
{
    if (result == GIF_ERROR)
        Fail(gif->Error);
}

// giflib's write callback. UserData is the address of the encoder's bytes_, so the encoder must
// stay at its place in memory while the file is open. Returning the full length tells giflib that
// the write succeeded.
int Collect(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// Colour tables have a power of two as their size, at least 2: 5 colours need 3 bits, 256 need 8,
// and a single one still gets 1.
int BitsFor(std::size_t colours)
{
    int bits = 1;
    while ((std::size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

} // namespace

// Closes a file that finish() never reached, also when the constructor throws halfway. Closing
// still writes through Collect, so the byte vector must exist at that point; the null argument
// drops the error code.
struct codecs::GifEncoder::File {
    GifFileType* gif = nullptr;
    ~File()
    {
        if (gif != nullptr)
            EGifCloseFile(gif, nullptr);
    }
};

// The transparent index is the first one after the palette: 16 colours use 0 ... 15 and leave 16,
// so 17 entries need 5 bits and a table of 32. A full palette of 256 has no index left, which -1
// marks.
codecs::GifEncoder::GifEncoder(int width, int height, std::span<const Rgb> palette)
    : file_(std::make_unique<File>()), width_(width), height_(height),
      transparent_(palette.size() < 256 ? static_cast<int>(palette.size()) : -1)
{
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("GifEncoder: a palette holds 1 ... 256 colours");
    int error = 0;
    file_->gif = EGifOpen(&bytes_, Collect, &error);
    if (file_->gif == nullptr)
        Fail(error);
    GifFileType* gif = file_->gif;
    // Must precede the screen descriptor, which writes the version into the header; the extensions
    // used here need GIF89a.
    EGifSetGifVersion(gif, true);

    const int bits = BitsFor(palette.size() + (transparent_ >= 0 ? 1 : 0));
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (map == nullptr)
        Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    for (std::size_t k = 0; k < palette.size(); ++k)
        map->Colors[k] = GifColorType{palette[k].red, palette[k].green, palette[k].blue};
    // The result is checked only after the map is freed, because Check may throw and the map would
    // then leak. giflib keeps its own copy.
    const int result = EGifPutScreenDesc(gif, width, height, bits, 0, map);
    GifFreeMapObject(map);
    Check(gif, result);

    // The application extension that makes viewers loop: NETSCAPE2.0, sub-block 1, 0 = for ever.
    const std::array<GifByteType, 3> loop{1, 0, 0};
    Check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(gif, EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"));
    Check(gif, EGifPutExtensionBlock(gif, static_cast<int>(loop.size()), loop.data()));
    Check(gif, EGifPutExtensionTrailer(gif));
}

codecs::GifEncoder::~GifEncoder() = default;

namespace {

struct Rectangle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The smallest rectangle that holds every pixel that differs; none when nothing does.
std::optional<Rectangle> ChangedRectangle(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                                          int width, int height)
{
    // The bounds start inside out, so the first differing pixel sets all four; right still being
    // -1 afterwards means that no pixel differed. Changes at x = 3 and x = 7 of row 2 alone give
    // left 3, top 2, width 5, height 1.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            if (before[row + static_cast<std::size_t>(x)] != after[row + static_cast<std::size_t>(x)]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    if (right < 0)
        return std::nullopt;
    return Rectangle{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

// Takes the whole picture each time, even though only part of it may be stored. The indices must
// lie below the palette's size, since the next one up may stand for transparent.
void codecs::GifEncoder::addFrame(std::span<const std::uint8_t> indices, int delay)
{
    if (file_->gif == nullptr || indices.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        throw std::invalid_argument("GifEncoder: a frame of the wrong size or after finish()");
    GifFileType* gif = file_->gif;
    const bool first = previous_.empty();
    // A frame equal to the one before still needs an image: one unchanged pixel.
    const Rectangle area = first
                               ? Rectangle{0, 0, width_, height_}
                               : ChangedRectangle(previous_, indices, width_, height_).value_or(Rectangle{0, 0, 1, 1});
    const bool hideUnchanged = !first && transparent_ >= 0;

    GraphicsControlBlock control{};
    // Leaves the earlier picture standing, which both the smaller rectangles and the transparent
    // pixels rely on.
    control.DisposalMode = DISPOSE_DO_NOT;
    // The file stores the delay in 16 bits, so a negative value becomes 0 and one above 65535
    // becomes 65535.
    control.DelayTime = std::clamp(delay, 0, 0xFFFF);
    control.TransparentColor = hideUnchanged ? transparent_ : NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    // The control block applies to the image that follows it, so it has to be written before the
    // descriptor.
    Check(gif, EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension.size()), extension.data()));
    Check(gif, EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, nullptr));
    std::vector<GifPixelType> row(static_cast<std::size_t>(area.width));
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = 0; x < area.width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(area.left + x);
            // Without a transparent index, unchanged pixels inside the rectangle are written with
            // their own colour again, which looks the same.
            const bool unchanged = hideUnchanged && previous_[at] == indices[at];
            row[static_cast<std::size_t>(x)] = unchanged ? static_cast<GifPixelType>(transparent_) : indices[at];
        }
        Check(gif, EGifPutLine(gif, row.data(), area.width));
    }
    // The full frame is kept, not just the rectangle, because the next comparison covers the whole
    // picture.
    previous_.assign(indices.begin(), indices.end());
}

std::vector<std::uint8_t> codecs::GifEncoder::finish()
{
    GifFileType* gif = file_->gif;
    // Cleared before closing, so that the destructor does not close the file again and a later
    // addFrame() or finish() throws. The bytes are handed out only after closing, which writes the
    // end of the file.
    file_->gif = nullptr;
    int error = 0;
    if (gif == nullptr || EGifCloseFile(gif, &error) == GIF_ERROR)
        Fail(gif == nullptr ? E_GIF_ERR_CLOSE_FAILED : error);
    return std::move(bytes_);
}

// The caller owns the encoder and must give it back through EndGif, whether or not FinishGif was
// called.
codecs::GifEncoder* codecs::BeginGif(int width, int height, std::span<const Rgb> palette)
{
    return new GifEncoder(width, height, palette);
}

void codecs::AddGifFrame(GifEncoder& gif, std::span<const std::uint8_t> indices, int delay)
{
    gif.addFrame(indices, delay);
}

std::vector<std::uint8_t> codecs::FinishGif(GifEncoder& gif) { return gif.finish(); }

void codecs::EndGif(GifEncoder* gif) noexcept { delete gif; }

} // namespace lum
