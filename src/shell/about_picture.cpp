/*
 * Paints a small chip picture into a pixmap with vector drawing. The helpers share one painter and
 * measure from kBody, so moving it moves pins, notch, window and marking together. Each helper
 * sets the pen, brush or font it needs, so the order of the calls matters just for what covers
 * what.
 */
#include "shell/about_picture.hpp"

#include "common/character_code.hpp"
#include "common/colors.hpp"
#include "platform/layout_font.hpp"
#include "platform/qt_adapters.hpp"

#include <QPainter>
#include <QPainterPath>

namespace lum {

namespace {

// The "A" of the hardware explanation, column 0 first, bit 7 the top dot.
constexpr CharacterCode kShownCharacter = {0x00, 0x3E, 0x48, 0x88, 0x88, 0x48, 0x3E, 0x00};

constexpr int kPinsPerSide = 14; // a 28-pin package
// Centred in the 147 x 76 picture: 5.5 stays free at both sides, 15.5 above and below, of which
// the pins take 9.
const QRectF kBody(5.5, 15.5, 136, 45);

void DrawPins(QPainter& painter)
{
    painter.setPen(QPen(QColor(110, 110, 118), 1));
    painter.setBrush(QColor(214, 214, 222));
    constexpr double pitch = 9.0;
    // Centres the row: 73.5 - 9 * 13 / 2 - 2.5 = 12.5, where 2.5 is half a pin's width. The last
    // pin ends at 134.5, so both ends keep 7 to the body's edge.
    const double first = kBody.center().x() - pitch * (kPinsPerSide - 1) / 2.0 - 2.5;
    for (int i = 0; i < kPinsPerSide; ++i) {
        const double left = first + pitch * i;
        painter.drawRect(QRectF(left, kBody.top() - 9, 5, 9));
        painter.drawRect(QRectF(left, kBody.bottom(), 5, 9));
    }
}

void DrawBody(QPainter& painter)
{
    QPainterPath body;
    body.addRoundedRect(kBody, 2, 2);
    QPainterPath notch;
    notch.addEllipse(QPointF(kBody.left(), kBody.center().y()), 5, 6);
    painter.setPen(QPen(QColor(30, 30, 34), 1));
    painter.setBrush(QColor(68, 68, 76));
    painter.drawPath(body.subtracted(notch));
}

// The quartz window over the die, with the character lit in red.
void DrawWindow(QPainter& painter)
{
    const QRectF glass(kBody.center().x() - 19, kBody.center().y() - 19, 38, 38);
    painter.setPen(QPen(QColor(150, 150, 160), 1));
    painter.setBrush(QColor(24, 24, 28));
    painter.drawRoundedRect(glass, 5, 5);
    constexpr double pitch = 4.0;
    // Eight dots span seven pitches, so the first centre lies 3.5 pitches before the middle, at
    // (59.5, 24).
    const QPointF origin = glass.center() - QPointF(pitch * 3.5, pitch * 3.5);
    painter.setPen(Qt::NoPen);
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 8; ++row) { // row 0 at the top
            // Bit 7 belongs to row 0: in column 3, 0x88 lights rows 0 and 4.
            const unsigned shift = static_cast<unsigned>(7 - row);
            const unsigned bits = kShownCharacter[static_cast<std::size_t>(column)];
            const bool lit = ((bits >> shift) & 1u) != 0;
            painter.setBrush(lit ? ToQColor(Rgb{255, 40, 30}) : ToQColor(Rgb{80, 20, 20}));
            painter.drawEllipse(origin + QPointF(pitch * column, pitch * row), 1.6, 1.6);
        }
    }
}

void DrawMarking(QPainter& painter)
{
    QFont font = LayoutFont(QStringLiteral("Arial"), 8.25, true);
    painter.setFont(font);
    painter.setPen(QColor(225, 225, 230));
    const double windowHalf = 19;
    // windowHalf repeats half the glass width of DrawWindow(), so the two must change together.
    // This field runs from 13.5, clear of the notch, to 52.5, 2 short of the glass.
    const QRectF left(kBody.left() + 8, kBody.top(), kBody.width() / 2 - windowHalf - 10, kBody.height());
    const QRectF right(kBody.center().x() + windowHalf + 2, kBody.top(), kBody.width() / 2 - windowHalf - 8,
                       kBody.height());
    painter.drawText(left, Qt::AlignCenter, QStringLiteral("LUM"));
    font.setBold(false);
    font.setPixelSize(PointsToPixels(6.75));
    painter.setFont(font);
    painter.drawText(right, Qt::AlignCenter, QStringLiteral("27256"));
}

} // namespace

QPixmap AboutPicture()
{
    QPixmap picture(kAboutPictureWidth, kAboutPictureHeight);
    picture.fill(ToQColor(kLightGrey));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pins come first, so that the body's outline covers the edge where they meet it.
    DrawPins(painter);
    DrawBody(painter);
    DrawWindow(painter);
    DrawMarking(painter);
    return picture;
}

} // namespace lum
