#pragma once

#include <QFont>
#include <QString>

namespace lum {

// The layouts name their fonts as sizes in points at 96 dpi, in families that Debian
// does not ship. These give the screen fonts that stand in for them, sized in pixels so a layout looks the same whatever
// the screen's dpi.

// "Arial" -> "Liberation Sans", "Courier New" -> "Liberation Mono", "Small Fonts" ->
// "Liberation Sans", "Quartz" -> "DSEG7 Classic" (or a monospaced font when missing).
// Other names are passed through.
QString ScreenFontFamily(const QString& layoutFamily);

// Pixel size of a point size at 96 dpi, rounded: 8.25 pt -> 11 px.
int PointsToPixels(double points);

QFont LayoutFont(const QString& layoutFamily, double points, bool bold = false);

} // namespace lum
