/*
 * Paints the splash background and collects the window icon from the Qt resources. SplashPicture()
 * lays out three modules, DrawModule() paints a board and walks its 64 cells, and DrawLed() paints
 * one cell. They share one painter and leave its pen and brush changed, so each sets its own
 * before it draws. Lengths follow from the picture's height, which keeps the modules' proportions
 * at any size.
 */
#include "shell/splash_picture.hpp"

#include <QDir>
#include <QDirIterator>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <string_view>

namespace lum {

namespace {

// Rows from the top; '#' is a lit LED.
using Glyph = std::array<std::string_view, 8>;

// DrawModule() indexes eight characters in each row without a check, so a row must never be
// shorter than that.
constexpr Glyph kLetterL{".##.....", ".##.....", ".##.....", ".##.....",
                         ".##.....", ".##.....", ".######.", ".######."};
constexpr Glyph kLetterU{".##..##.", ".##..##.", ".##..##.", ".##..##.",
                         ".##..##.", ".##..##.", ".######.", "..####.."};
constexpr Glyph kLetterM{"##....##", "###..###", "########", "##.##.##",
                         "##....##", "##....##", "##....##", "##....##"};

// The halo goes first so that the body covers its middle. At the diameter DrawModule() passes,
// 0.72 of the pitch, the halo's radius is 0.576 pitch and reaches slightly into the neighbouring
// cells.
void DrawLed(QPainter& painter, QPointF centre, double diameter, bool lit)
{
    const double radius = diameter / 2;
    if (lit) {
        QRadialGradient glow(centre, radius * 1.6);
        glow.setColorAt(0.0, QColor(255, 80, 60, 120));
        glow.setColorAt(1.0, QColor(255, 40, 20, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius * 1.6, radius * 1.6);
    }
    // The gradient starts up and to the left of the centre, which puts the highlight there.
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    body.setColorAt(0.0, lit ? QColor(255, 170, 150) : QColor(110, 40, 36));
    body.setColorAt(0.5, lit ? QColor(250, 30, 20) : QColor(70, 20, 18));
    body.setColorAt(1.0, lit ? QColor(170, 0, 0) : QColor(45, 12, 10));
    painter.setPen(QPen(QColor(20, 20, 20), 0.8));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);
}

// A dark circuit board with the glyph's 8 x 8 LEDs, pitch apart, from topLeft.
void DrawModule(QPainter& painter, QPointF topLeft, double pitch, const Glyph& glyph)
{
    // Half a pitch all round makes the board 9 pitches wide and starts it outside topLeft.
    const double margin = pitch * 0.5;
    const QRectF board(topLeft - QPointF(margin, margin), QSizeF(8 * pitch + 2 * margin, 8 * pitch + 2 * margin));
    painter.setPen(QPen(QColor(10, 20, 12), 1.0));
    painter.setBrush(QColor(28, 46, 34));
    painter.drawRoundedRect(board, pitch * 0.4, pitch * 0.4);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const QPointF centre = topLeft + QPointF((column + 0.5) * pitch, (row + 0.5) * pitch);
            DrawLed(painter, centre, pitch * 0.72,
                    glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#');
        }
}

} // namespace

QPixmap SplashPicture(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // A new QPixmap has undefined content, so the ground must cover all of it before the modules
    // are drawn.
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0.0, QColor(246, 244, 238));
    ground.setColorAt(1.0, QColor(214, 210, 198));
    painter.fillRect(picture.rect(), ground);

    // The modules take the upper half; the captions start below 55 % of the height.
    const double pitch = size.height() * 0.045;
    const double module = 8 * pitch;
    // The boards' margins take one pitch of the gap, leaving 0.4 pitch between boards. At a height
    // of 320 the pitch is 14.4, a module 115.2 and the whole row 385.92 wide.
    const double gap = pitch * 1.4;
    const double width = 3 * module + 2 * gap;
    QPointF topLeft((size.width() - width) / 2, size.height() * 0.09);
    for (const Glyph* glyph : {&kLetterL, &kLetterU, &kLetterM}) {
        DrawModule(painter, topLeft, pitch, *glyph);
        topLeft.rx() += module + gap;
    }

    // A thin rule between the title and the progress row.
    painter.setPen(QPen(QColor(170, 30, 20), 2));
    const double rule = size.height() * 0.84;
    painter.drawLine(QPointF(size.width() * 0.04, rule), QPointF(size.width() * 0.96, rule));
    painter.setPen(QPen(QColor(120, 115, 105), 1));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half a pixel, the one-pixel frame lies on pixel centres; on the bare edge
    // antialiasing would blur it and half of it would be cut off.
    painter.drawRect(QRectF(picture.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    return picture;
}

QIcon LedMatrixIcon()
{
    // The icon files the build made from the program's icon picture, one per size.
    QIcon icon;
    // Expects one directory per size, each holding a lum.png; without any, the icon stays null.
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext())
        icon.addFile(sizes.next() + QStringLiteral("/lum.png"));
    return icon;
}

} // namespace lum
