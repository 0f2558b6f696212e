// Animations read back through giflib's decoder: each frame as a viewer puts it together
// must be the frame given, whatever part of it was stored.
#include "convert/gif_animation.hpp"

#include "decoded_gif.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lum::test {
namespace {

using Frame = std::vector<std::uint8_t>;
// The sides differ, so a mix-up of width and height or of x and y shows in the results.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

Frame Filled(std::uint8_t index) { return Frame(kWidth * kHeight, index); }

// Takes the frame by value, so calls can be nested and the frame passed in stays as it was. Dots
// lie row by row: x 6, y 4 is index 4 * 7 + 6 = 34, the last of 35.
Frame With(Frame frame, int x, int y, std::uint8_t index)
{
    frame[static_cast<std::size_t>(y * kWidth + x)] = index;
    return frame;
}

std::vector<Rgb> Palette(std::size_t colours)
{
    std::vector<Rgb> palette;
    // Red counts up while green counts down, so up to 256 entries all differ and a wrong index
    // cannot pass as the right colour.
    for (std::size_t k = 0; k < colours; ++k)
        palette.push_back({static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k), 7});
    return palette;
}

// Where each stored image lies: left, top, width, height.
struct Stored {
    int left, top, width, height;
};

TEST(GifAnimation, EveryFrameReadsBackAsGivenFromTheRectangleThatChanged)
{
    const Frame pattern = With(With(Filled(1), 0, 0, 2), 6, 4, 3);
    const struct {
        const char* what;
        std::size_t colours;
        std::vector<Frame> frames;
        // The smallest rectangle holding the dots that differ from the frame before. Going back to
        // the plain frame changes (3,2) and (5,4), which gives left 3, top 2 and a size of 3 x 3.
        // A frame without changes is stored as one dot at the origin.
        std::vector<Stored> stored;
    } cases[] = {
        {"one pixel, then two apart, then back",
         4,
         {Filled(1), With(Filled(1), 3, 2, 0), With(With(Filled(1), 3, 2, 0), 5, 4, 2), Filled(1)},
         {{0, 0, 7, 5}, {3, 2, 1, 1}, {5, 4, 1, 1}, {3, 2, 3, 3}}},
        {"the same frame twice keeps both frames and their delays",
         4,
         {pattern, pattern, Filled(0)},
         {{0, 0, 7, 5}, {0, 0, 1, 1}, {0, 0, 7, 5}}},
        // With 256 colours no index is left for transparency: changed rectangles still.
        {"a full palette",
         256,
         {Filled(200), With(Filled(200), 2, 1, 255), Filled(0)},
         {{0, 0, 7, 5}, {2, 1, 1, 1}, {0, 0, 7, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rgb> palette = Palette(c.colours);
        GifAnimation animation(kWidth, kHeight, palette);
        // Delays of 10, 11, 12 and so on show a frame that was dropped or swapped.
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame)
            animation.addFrame(c.frames[frame], static_cast<int>(10 + frame));
        const std::vector<std::uint8_t> bytes = animation.finish();
        const DecodedGif gif(bytes);
        // Must stop here on a mismatch, because the loop below indexes the expected frames by the
        // decoded count.
        ASSERT_EQ(gif.frames(), static_cast<int>(c.frames.size()));
        EXPECT_TRUE(gif.loops());
        for (int frame = 0; frame < gif.frames(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            std::vector<Rgb> expected;
            for (const std::uint8_t index : c.frames[static_cast<std::size_t>(frame)])
                expected.push_back(palette[index]);
            // Compares the whole picture a viewer shows at this point, while the rectangle below
            // is only the part stored for it.
            EXPECT_EQ(gif.shown(frame), expected);
            EXPECT_EQ(gif.delay(frame), 10 + frame);
            const GifImageDesc& desc = gif.stored(frame);
            const Stored& want = c.stored[static_cast<std::size_t>(frame)];
            EXPECT_EQ((std::vector<int>{desc.Left, desc.Top, desc.Width, desc.Height}),
                      (std::vector<int>{want.left, want.top, want.width, want.height}));
        }
    }
}

} // namespace
} // namespace lum::test
