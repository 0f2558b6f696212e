/*
 * Moves a widget to a place in twips, converted to pixels.
 */
#include "platform/twips_geometry.hpp"

#include <QWidget>

namespace lum {

void PlaceInTwips(QWidget& control, TwipsRect place) { control.setGeometry(ToPixelRect(place)); }

} // namespace lum
