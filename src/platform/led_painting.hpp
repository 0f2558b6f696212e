#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace lum {

// How one LED of the panel is drawn: a circle centred in its box, with a border line
// inside the box, filled with its colour only while it is lit. The display panel's
// shapes and every view of characters on LED-like dots draw through this one function.
void PaintLed(QPainter& painter, const QRectF& box, bool lit, const QColor& fill, const QColor& border = Qt::black,
              int borderWidth = 1);

} // namespace lum
