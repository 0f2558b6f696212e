/*
 * Checks that each font family named in the layout gets its substitute on screen, with the right
 * pixel size and weight.
 */
#include "platform/layout_font.hpp"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(LayoutFont, StandsInForTheLayoutFontsAtNinetySixDpi)
{
    struct Case {
        const char* layoutFamily;
        double points;
        bool bold;
        const char* screenFamily;
        int pixels;
    };
    // Pixels are points times 96 / 72, so 8.25 points give 11 pixels and 14.25 give 19. The sizes
    // listed all come out whole, so no case depends on how a fraction is rounded.
    const Case cases[] = {
        {"Arial", 8.25, false, "Liberation Sans", 11},      {"Arial", 9, true, "Liberation Sans", 12},
        {"Arial", 9.75, true, "Liberation Sans", 13},       {"Arial", 14.25, true, "Liberation Sans", 19},
        {"Arial", 20.25, true, "Liberation Sans", 27},      {"Courier New", 8.25, false, "Liberation Mono", 11},
        {"Small Fonts", 6.75, false, "Liberation Sans", 9}, {"Quartz", 27.75, false, "DSEG7 Classic", 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutFamily);
        const QFont font = LayoutFont(QString::fromUtf8(c.layoutFamily), c.points, c.bold);
        EXPECT_EQ(font.pixelSize(), c.pixels);
        EXPECT_EQ(font.bold(), c.bold);
        // The stand-in is installed, so the font really resolves to it.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.screenFamily);
    }
}

} // namespace
} // namespace lum
