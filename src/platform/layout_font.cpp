/*
 * Turns a font named by a layout into a QFont: the family goes through a case-insensitive
 * substitution, the size through a fixed 96/72 scale, and both meet in LayoutFont.
 */
#include "platform/layout_font.hpp"

#include <QFontDatabase>

#include <cmath>

namespace lum {

namespace {

const QString kSevenSegmentFamily = QStringLiteral("DSEG7 Classic");

// The font database is asked on each call; Qt needs its GUI application object to exist before
// that.
QString SevenSegmentOrFallback()
{
    return QFontDatabase::hasFamily(kSevenSegmentFamily) ? kSevenSegmentFamily : QStringLiteral("Liberation Mono");
}

} // namespace

QString ScreenFontFamily(const QString& layoutFamily)
{
    if (layoutFamily.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || layoutFamily.compare(QLatin1String("Small Fonts"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (layoutFamily.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (layoutFamily.compare(QLatin1String("Quartz"), Qt::CaseInsensitive) == 0)
        return SevenSegmentOrFallback();
    return layoutFamily;
}

// 10 pt gives 13.33 and so 13 px; anything under 0.375 pt gives 0, a size setPixelSize ignores.
int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont LayoutFont(const QString& layoutFamily, double points, bool bold)
{
    QFont font(ScreenFontFamily(layoutFamily));
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    return font;
}

} // namespace lum
