/*
 * Decodes a GIF from memory with giflib so that tests can compare finished pictures instead of
 * stored ones. The constructor does all the work: it opens the data through a read callback, loads
 * every frame and then paints them one after another onto a canvas, keeping a copy of it per
 * frame. The accessors afterwards only look things up, in those copies or in giflib's structure,
 * which stays open until the destructor closes it. Frame numbers start at 0 and are not checked.
 */
#pragma once

#include "common/colors.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace lum::test {

// A GIF as giflib's own decoder reads it, every frame put together as a viewer shows it:
// drawn over what the frame before left (by its disposal), its transparent pixels
// letting that show through.
class DecodedGif {
public:
    // Keeps a reference and no copy: the bytes have to live until the constructor is done, since
    // DGifOpen and DGifSlurp fetch them through read.
    explicit DecodedGif(const std::vector<std::uint8_t>& bytes) : bytes_(bytes)
    {
        int error = 0;
        gif_ = DGifOpen(this, &DecodedGif::read, &error);
        if (gif_ == nullptr || DGifSlurp(gif_) != GIF_OK)
            throw std::runtime_error("giflib cannot read the GIF");
        compose();
    }
    ~DecodedGif() { DGifCloseFile(gif_, nullptr); }
    DecodedGif(const DecodedGif&) = delete;
    DecodedGif& operator=(const DecodedGif&) = delete;

    int frames() const { return gif_->ImageCount; }
    int width() const { return gif_->SWidth; }
    int height() const { return gif_->SHeight; }
    // In hundredths of a second, the unit of the GIF format; 0 when the frame has no control
    // block.
    int delay(int frame) const { return control(frame).DelayTime; }
    // The frame's own image: where it lies and how large it is.
    const GifImageDesc& stored(int frame) const { return gif_->SavedImages[frame].ImageDesc; }
    Rgb pixel(int frame, int x, int y) const
    {
        return shown_[static_cast<std::size_t>(frame)][static_cast<std::size_t>(y * width() + x)];
    }
    const std::vector<Rgb>& shown(int frame) const { return shown_[static_cast<std::size_t>(frame)]; }
    bool loops() const
    {
        // giflib attaches extensions that come before an image to that image and keeps those after
        // the last one at the file. One index runs over the first frame's blocks, then over the
        // file's. At least one frame must exist.
        for (int k = 0; k < gif_->ExtensionBlockCount + gif_->SavedImages[0].ExtensionBlockCount; ++k) {
            const ExtensionBlock& block = k < gif_->SavedImages[0].ExtensionBlockCount
                                              ? gif_->SavedImages[0].ExtensionBlocks[k]
                                              : gif_->ExtensionBlocks[k - gif_->SavedImages[0].ExtensionBlockCount];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                return true;
        }
        return false;
    }

private:
    GraphicsControlBlock control(int frame) const
    {
        GraphicsControlBlock control{};
        // The zeroed block would declare colour 0 transparent. A frame without a control block
        // leaves these values untouched, so it must start with an index that no pixel has.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif_, frame, &control);
        return control;
    }

    void compose()
    {
        const ColorMapObject* screenMap = gif_->SColorMap;
        const GifColorType background = screenMap != nullptr && gif_->SBackGroundColor < screenMap->ColorCount
                                            ? screenMap->Colors[gif_->SBackGroundColor]
                                            : GifColorType{0, 0, 0};
        std::vector<Rgb> canvas(static_cast<std::size_t>(width() * height()),
                                Rgb{background.Red, background.Green, background.Blue});
        for (int frame = 0; frame < frames(); ++frame) {
            const SavedImage& image = gif_->SavedImages[frame];
            const GifImageDesc& desc = image.ImageDesc;
            // A frame's own colour map goes before the one for the whole screen.
            const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : screenMap;
            const GraphicsControlBlock gcb = control(frame);
            // Taken before drawing, because disposal to the previous picture needs the canvas as
            // it was without this frame.
            const std::vector<Rgb> before = canvas;
            for (int y = 0; y < desc.Height; ++y)
                for (int x = 0; x < desc.Width; ++x) {
                    const int index = image.RasterBits[y * desc.Width + x];
                    if (index == gcb.TransparentColor)
                        continue;
                    const GifColorType colour = map->Colors[index];
                    canvas.at(static_cast<std::size_t>((desc.Top + y) * width() + desc.Left + x)) =
                        Rgb{colour.Red, colour.Green, colour.Blue};
                }
            // The picture is stored before disposal, which only prepares the canvas for the next
            // frame.
            shown_.push_back(canvas);
            if (gcb.DisposalMode == DISPOSE_PREVIOUS)
                canvas = before;
            else if (gcb.DisposalMode == DISPOSE_BACKGROUND)
                for (int y = 0; y < desc.Height; ++y)
                    for (int x = 0; x < desc.Width; ++x)
                        canvas.at(static_cast<std::size_t>((desc.Top + y) * width() + desc.Left + x)) =
                            Rgb{background.Red, background.Green, background.Blue};
        }
    }

    static int read(GifFileType* gif, GifByteType* into, int wanted)
    {
        auto* self = static_cast<DecodedGif*>(gif->UserData);
        // Near the end fewer bytes are handed over than wanted, and 0 once all are read, which
        // giflib takes as the end of the data.
        const std::size_t count = std::min(static_cast<std::size_t>(wanted), self->bytes_.size() - self->at_);
        std::memcpy(into, self->bytes_.data() + self->at_, count);
        self->at_ += count;
        return static_cast<int>(count);
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    GifFileType* gif_ = nullptr;
    std::vector<std::vector<Rgb>> shown_;
};

} // namespace lum::test
