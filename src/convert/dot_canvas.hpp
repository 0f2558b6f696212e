#pragma once

#include "common/colors.hpp"
#include "convert/sheet_geometry.hpp"

#include <cstdint>
#include <vector>

namespace lum {

// The colours of a picture of LED dots: a lit or dark fill inside a ring, on a background.
struct DotColours {
    Rgb lit{255, 0, 0};
    Rgb dark{40, 40, 40};
    Rgb outline{90, 90, 90}; // the ring round every dot
    Rgb background{20, 20, 20};
};

// The pixels one dot of a SheetGeometry touches, with the part of each that its fill
// and its ring cover; every dot has the same, since slots start at whole pixels. At small
// dot sizes the ring's edge reaches a pixel of the neighbouring slot. With `levels` > 0,
// for a picture of few distinct colours (a GIF has at most 256), each part is rounded to
// a multiple of 1 / levels and a dot keeps to its own slot, so every pixel shows one dot
// at most.
class DotShape {
public:
    explicit DotShape(const SheetGeometry& geometry, int levels = 0);

    struct Pixel {
        int dx = 0, dy = 0; // offset from the dot's slot start
        double fill = 0, ring = 0;
    };
    const std::vector<Pixel>& pixels() const { return pixels_; }

private:
    std::vector<Pixel> pixels_;
};

// An RGB picture (3 bytes a pixel, rows from the top) on which dots are drawn. Where two
// dots reach one pixel they cover different parts of it, so the parts never exceed it.
class DotCanvas {
public:
    DotCanvas(int width, int height, const DotColours& colours);

    // The dot whose slot starts at (x, y).
    void drawDot(const DotShape& shape, int x, int y, bool lit);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The colour of a pixel that `fill` and `ring` of it are covered by a dot.
    static Rgb mixed(const DotColours& colours, bool lit, double fill, double ring);

private:
    void add(int x, int y, Rgb colour, double cover);

    int width_;
    int height_;
    DotColours colours_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace lum
