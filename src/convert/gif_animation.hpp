#pragma once

#include "common/colors.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace lum {

namespace codecs {
class GifEncoder;
}

// An animated GIF built frame by frame in one palette of at most 256 colours, looping for
// ever. Each frame after the first is stored as its difference to the one before: only
// the rectangle that changed, its unchanged pixels transparent (when the palette leaves
// an index free for that), drawn over the previous frame. A viewer shows every frame
// exactly as given. Throws ConvertError when giflib fails.
class GifAnimation {
public:
    GifAnimation(int width, int height, std::span<const Rgb> palette);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // width x height palette indices, rows from the top; shown for `delay` hundredths of
    // a second.
    void addFrame(std::span<const std::uint8_t> indices, int delay);
    // The file's bytes; no frame may follow.
    std::vector<std::uint8_t> finish();

private:
    codecs::GifEncoder* encoder_; // of the codecs (codecs/codec_table.hpp)
};

} // namespace lum
