#pragma once

#include "common/twips.hpp"

#include <QPoint>
#include <QRect>

class QWidget;

namespace lum {

// A control's place as the layouts give it: left, top, width and height in twips,
// relative to the client area of its window or frame.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline QPoint ToPixelPoint(int xTwips, int yTwips) { return {TwipsToPixels(xTwips), TwipsToPixels(yTwips)}; }

// Each value is rounded on its own, so a control keeps the size the layout gives it
// wherever it stands.
inline QRect ToPixelRect(TwipsRect place)
{
    return {TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
            TwipsToPixels(place.height)};
}

void PlaceInTwips(QWidget& control, TwipsRect place);

} // namespace lum
