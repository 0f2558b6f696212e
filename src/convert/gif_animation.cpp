/*
 * Streams an animated GIF through giflib into a byte vector. The constructor writes the header,
 * the global palette and the loop extension; each frame then adds a graphics control block, an
 * image descriptor and its rows; finish() closes the stream and hands the bytes over. That order
 * is the order of the blocks in the file. giflib failures become ConvertError, wrong arguments
 * std::invalid_argument.
 */
#include "convert/gif_animation.hpp"

#include "convert/convert_error.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace lum {
namespace {

[[noreturn]] void Fail(int error)
{
    throw ConvertError(std::string("Das GIF-Bild lässt sich nicht erzeugen (giflib: ") + GifErrorString(error) + ").");
}

void Check(GifFileType* gif, int result)
{
    if (result == GIF_ERROR)
        Fail(gif->Error);
}

// giflib's write callback: UserData is the bytes_ given to EGifOpen. Returning less than length
// would count as a write error.
int Collect(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// The smallest number of bits, at least 1, whose power of two holds all the colours: 5 colours
// give 3 bits, 256 give 8.
int BitsFor(std::size_t colours)
{
    int bits = 1;
    while ((std::size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

} // namespace

struct GifAnimation::File {
    GifFileType* gif = nullptr;
    // Closes an animation that never reached finish(), also when the constructor throws after
    // EGifOpen, since file_ is complete by then.
    ~File()
    {
        if (gif != nullptr)
            EGifCloseFile(gif, nullptr);
    }
};

GifAnimation::GifAnimation(int width, int height, std::span<const Rgb> palette)
    : file_(std::make_unique<File>()), width_(width), height_(height)
{
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("GifAnimation: a palette holds 1 ... 256 colours");
    int error = 0;
    file_->gif = EGifOpen(&bytes_, Collect, &error);
    if (file_->gif == nullptr)
        Fail(error);
    GifFileType* gif = file_->gif;
    // Graphics control and application extensions belong to GIF89a. The version goes out with the
    // screen descriptor, so it must be set before that.
    EGifSetGifVersion(gif, true);

    const int bits = BitsFor(palette.size());
    // giflib takes only colour maps with a power of two as their size, so 5 colours get a map of
    // 8; the entries beyond the palette stay as giflib made them.
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (map == nullptr)
        Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    for (std::size_t k = 0; k < palette.size(); ++k)
        map->Colors[k] = GifColorType{palette[k].red, palette[k].green, palette[k].blue};
    const int result = EGifPutScreenDesc(gif, width, height, bits, 0, map);
    // giflib keeps its own copy of the map. Freeing ours before Check means that a throw there
    // leaks nothing.
    GifFreeMapObject(map);
    Check(gif, result);

    // The application extension that makes viewers loop: NETSCAPE2.0, sub-block 1, 0 = for ever.
    const std::array<GifByteType, 3> loop{1, 0, 0};
    Check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(gif, EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"));
    Check(gif, EGifPutExtensionBlock(gif, static_cast<int>(loop.size()), loop.data()));
    Check(gif, EGifPutExtensionTrailer(gif));
}

GifAnimation::~GifAnimation() = default;

void GifAnimation::addFrame(std::span<const std::uint8_t> indices, int delay)
{
    if (file_->gif == nullptr || indices.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        throw std::invalid_argument("GifAnimation: a frame of the wrong size or after finish()");
    GifFileType* gif = file_->gif;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    // The format stores the delay in 16 bits, so longer delays are capped at 65535 hundredths.
    control.DelayTime = std::clamp(delay, 0, 0xFFFF);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    Check(gif, EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension.size()), extension.data()));
    Check(gif, EGifPutImageDesc(gif, 0, 0, width_, height_, false, nullptr));
    // EGifPutLine wants a writable row and masks the pixels in place, so each row is copied out of
    // the caller's const indices.
    std::vector<GifPixelType> row(static_cast<std::size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        const auto start = indices.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::copy(start, start + width_, row.begin());
        Check(gif, EGifPutLine(gif, row.data(), width_));
    }
}

std::vector<std::uint8_t> GifAnimation::finish()
{
    GifFileType* gif = file_->gif;
    // EGifCloseFile frees the handle. Clearing it first keeps ~File from closing it again and
    // makes a later addFrame() or finish() throw.
    file_->gif = nullptr;
    int error = 0;
    if (gif == nullptr || EGifCloseFile(gif, &error) == GIF_ERROR)
        Fail(gif == nullptr ? E_GIF_ERR_CLOSE_FAILED : error);
    // Valid only after the close, which writes the last bytes of the file through Collect.
    return std::move(bytes_);
}

} // namespace lum
