#pragma once

// Looking at and drawing on the mask of the main window through its controls.

#include "support/dot_picture.hpp"
#include "support/main_window_fixture.hpp"
#include "support/paint_counter.hpp"

#include <QEvent>
#include <QObject>

namespace lum::test {

class MaskWindowTest : public MainWindowTest {
protected:
    static QString SquareName(int dot) { return QStringLiteral("lbl%1").arg(dot, 2, 10, QLatin1Char('0')); }

    Label& square(int dot) const { return find<Label>(SquareName(dot)); }
    Shape& circle(int dot) const { return find<Shape>(IndexedName("shaANW", dot)); }

    void clickSquare(int dot) const { QTest::mouseClick(&square(dot), Qt::LeftButton); }

    // A click where the user would make it: the window finds what lies under the point.
    void clickAt(const QWidget& widget, QPoint local) const
    {
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, widget.mapTo(&window(), local));
    }

    // The mask as the circles show it, in the form PictureText gives.
    std::string maskPicture() const
    {
        struct Circles {
            const MaskWindowTest& test;
            bool isLit(DotIndex dot) const { return test.circle(dot.value).fillStyle() == FillStyle::Solid; }
        };
        return PictureText(Circles{*this});
    }

    // The mask dots as "1" (lit) and "0", dot 0 first, in the form litLeds() gives.
    std::string litMask() const
    {
        std::string lit;
        for (int dot = 0; dot < DotIndex::kCount; ++dot)
            lit += circle(dot).fillStyle() == FillStyle::Solid ? '1' : '0';
        return lit;
    }

    std::array<std::string, 8> maskCodes() const
    {
        std::array<std::string, 8> codes;
        for (int column = 0; column < 8; ++column)
            codes[static_cast<std::size_t>(column)] =
                find<Label>(IndexedName("lblANW", column)).caption().toStdString();
        return codes;
    }

    // Draws `picture` on an empty mask by clicking its lit squares.
    void draw(const DotPicture& picture) const
    {
        for (int dot = 0; dot < DotIndex::kCount; ++dot)
            if (LitIn(picture, DotIndex{dot}))
                clickSquare(dot);
    }
};

} // namespace lum::test
