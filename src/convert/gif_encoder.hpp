#pragma once

#include "common/colors.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lum::codecs {

// The GIF writer behind GifAnimation (gif_animation.hpp), which says what it makes.
class GifEncoder {
public:
    GifEncoder(int width, int height, std::span<const Rgb> palette);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    void addFrame(std::span<const std::uint8_t> indices, int delay);
    std::vector<std::uint8_t> finish();

private:
    struct File;
    std::vector<std::uint8_t> bytes_; // before the file, which writes into it when it closes
    std::unique_ptr<File> file_;
    int width_;
    int height_;
    int transparent_;                    // the palette index of unchanged pixels; -1: the palette is full
    std::vector<std::uint8_t> previous_; // the frame before, empty before the first
};

} // namespace lum::codecs
