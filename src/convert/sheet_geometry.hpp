#pragma once

#include <optional>

namespace lum {

inline constexpr int kMinDotSize = 4;
inline constexpr int kMaxDotSize = 24;

// Where a PNG sheet puts its dots, for a dot size p (the pitch from one dot centre to
// the next): each character has a cell of 8 p plus a margin m = 0.6 p (rounded) on each
// side; its dots have a diameter of 0.8 p and a ring of 0.1 p, the lit or dark fill
// inside it. At p = 10 this is the layout of the sheets the program always drew: cells of 92 pixels, dots
// of 8 with a ring of 1. Coordinates are continuous: pixel x covers [x, x + 1).
class SheetGeometry {
public:
    explicit SheetGeometry(int dotSize);

    // The geometry whose sheet is side x side pixels; none when no dot size gives it.
    static std::optional<SheetGeometry> ofSide(int side);

    int dotSize() const { return dotSize_; }
    int margin() const { return margin_; }
    int cellSize() const { return 8 * dotSize_ + 2 * margin_; }
    int side() const { return 16 * cellSize(); }

    // Left (top) edge of the slot of dot `index` (0 ... 7 from the left or from the top)
    // in the cell `cell` (0 ... 15): integer pixels, the centre lies centreOffset() past it.
    int slotStart(int cell, int index) const { return cell * cellSize() + margin_ + index * dotSize_; }
    double centreOffset() const { return 0.4 * dotSize_; }
    double fillRadius() const { return 0.35 * dotSize_; }
    double outerRadius() const { return 0.45 * dotSize_; } // the ring's outer edge

    // The pixel whose square holds the centre of a dot, along one axis.
    int centrePixel(int cell, int index) const;

private:
    int dotSize_;
    int margin_;
};

} // namespace lum
