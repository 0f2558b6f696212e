/*
 * Draws round dots with an outline and smooth edges into an RGB buffer. DotShape works out once
 * how much of each pixel the inside and the ring of a dot cover, and DotCanvas blends these shares
 * in wherever a dot is drawn. Shares are measured against the background colour, so the inside and
 * the ring of one pixel add up.
 */
#include "convert/dot_canvas.hpp"

#include <algorithm>
#include <cmath>

namespace lum {
namespace {

// With 4 levels a share of 0.3 becomes 0.25; with 0 levels it stays exact.
double Rounded(double part, int levels) { return levels > 0 ? std::round(part * levels) / levels : part; }

// Adds a share of the way from base to target to what is already there, so a second share builds
// on the first. On a base of 0, half of 200 gives 100, and half of 100 on top gives 150. The clamp
// keeps sums outside 0 to 255 from wrapping around.
std::uint8_t Mix(std::uint8_t channel, std::uint8_t target, std::uint8_t base, double cover)
{
    const double value = channel + (target - base) * cover;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

// Found by sampling each pixel on a grid.
DotShape::DotShape(const SheetGeometry& geometry, int levels)
{
    constexpr int kSamples = 8;
    const double centre = geometry.centreOffset();
    // The box around the outer circle; `last` is exclusive, and `first` is negative when the
    // circle reaches beyond its slot.
    const int first = static_cast<int>(std::floor(centre - geometry.outerRadius()));
    const int last = static_cast<int>(std::ceil(centre + geometry.outerRadius()));
    const bool ownSlot = levels > 0;
    const int slot = geometry.dotSize();
    for (int dy = first; dy < last; ++dy)
        for (int dx = first; dx < last; ++dx) {
            // With levels set, the shape is cut to its own square of dotSize pixels.
            if (ownSlot && (dx < 0 || dy < 0 || dx >= slot || dy >= slot))
                continue;
            Pixel pixel{dx, dy};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells: the first lies 0.0625 pixels from
                    // the pixel's edge. Each of the 64 counts for 1/64 of the pixel.
                    const double x = dx + (sx + 0.5) / kSamples - centre;
                    const double y = dy + (sy + 0.5) / kSamples - centre;
                    const double distance = std::hypot(x, y);
                    if (distance < geometry.fillRadius())
                        pixel.fill += 1.0 / (kSamples * kSamples);
                    else if (distance < geometry.outerRadius())
                        pixel.ring += 1.0 / (kSamples * kSamples);
                }
            // Rounding comes before the test, so a pixel whose shares both round to 0 is left out.
            pixel.fill = Rounded(pixel.fill, levels);
            pixel.ring = Rounded(pixel.ring, levels);
            if (pixel.fill > 0 || pixel.ring > 0)
                pixels_.push_back(pixel);
        }
}

DotCanvas::DotCanvas(int width, int height, const DotColours& colours)
    : width_(width), height_(height), colours_(colours),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
{
    for (std::size_t at = 0; at < pixels_.size(); at += 3) {
        pixels_[at] = colours.background.red;
        pixels_[at + 1] = colours.background.green;
        pixels_[at + 2] = colours.background.blue;
    }
}

void DotCanvas::drawDot(const DotShape& shape, int x, int y, bool lit)
{
    for (const DotShape::Pixel& pixel : shape.pixels()) {
        add(x + pixel.dx, y + pixel.dy, lit ? colours_.lit : colours_.dark, pixel.fill);
        add(x + pixel.dx, y + pixel.dy, colours_.outline, pixel.ring);
    }
}

// Mixes the part `cover` of a pixel from the background to `colour`.
void DotCanvas::add(int x, int y, Rgb colour, double cover)
{
    // Pixels lie row by row, three bytes each. The position must be inside the canvas, so callers
    // place dots with room for the whole shape.
    std::uint8_t* pixel =
        &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3];
    const Rgb& base = colours_.background;
    pixel[0] = Mix(pixel[0], colour.red, base.red, cover);
    pixel[1] = Mix(pixel[1], colour.green, base.green, cover);
    pixel[2] = Mix(pixel[2], colour.blue, base.blue, cover);
}

// Blends the inside first and then the ring, as drawDot does, so the result equals one dot's pixel
// drawn on plain background.
Rgb DotCanvas::mixed(const DotColours& colours, bool lit, double fill, double ring)
{
    const Rgb& base = colours.background;
    const Rgb& inside = lit ? colours.lit : colours.dark;
    Rgb pixel = base;
    pixel.red = Mix(Mix(pixel.red, inside.red, base.red, fill), colours.outline.red, base.red, ring);
    pixel.green = Mix(Mix(pixel.green, inside.green, base.green, fill), colours.outline.green, base.green, ring);
    pixel.blue = Mix(Mix(pixel.blue, inside.blue, base.blue, fill), colours.outline.blue, base.blue, ring);
    return pixel;
}

} // namespace lum
