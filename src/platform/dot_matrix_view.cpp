/*
 * Paints column bytes as LEDs, eight to a column. ledImage draws a lit and a dark LED when first
 * needed and paintEvent copies them for each dot, so the setters for dot size and lit colour empty
 * images to have them drawn again. columnLeft places the columns for both painting and the size
 * hint. The pitch is worked out in the same way in three methods, which must change together.
 */
#include "platform/dot_matrix_view.hpp"

#include "platform/led_painting.hpp"

#include <QPainter>

#include <algorithm>

namespace lum {

namespace {

constexpr int kSmallDot = 6; // pixels

} // namespace

DotMatrixView::DotMatrixView(QWidget* parent, const QString& objectName) : QWidget(parent)
{
    setObjectName(objectName);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
}

void DotMatrixView::setColumns(std::vector<std::uint8_t> columns)
{
    columns_ = std::move(columns);
    updateGeometry();
    update();
}

bool DotMatrixView::isLit(std::size_t column, int row) const
{
    // Columns past the data and rows outside 0 to 7 count as dark. A byte of 5 lights rows 0 and
    // 2.
    return column < columns_.size() && row >= 0 && row < 8 && ((columns_[column] >> row) & 1) != 0;
}

void DotMatrixView::setGroupWidth(int columns)
{
    // At least 1, because columnLeft divides by it.
    groupWidth_ = std::max(1, columns);
    updateGeometry();
    update();
}

void DotMatrixView::setDotSize(int pixels)
{
    dotSize_ = std::max(2, pixels);
    images_[0] = images_[1] = QPixmap();
    updateGeometry();
    update();
}

void DotMatrixView::setLitColour(const QColor& colour)
{
    lit_ = colour;
    images_[1] = QPixmap();
    update();
}

// The pitch of the panel is a little more than a dot (315 twips for 300); a gap of half
// a dot separates the groups.
int DotMatrixView::columnLeft(std::size_t column) const
{
    const int pitch = dotSize_ + std::max(1, dotSize_ / 20);
    const auto index = static_cast<int>(column);
    // The integer division counts the full groups before this column: with dots of 10 and groups
    // of 8 the pitch is 11, and column 9 starts at 5 + 99 + 5 = 109.
    return dotSize_ / 2 + index * pitch + (index / groupWidth_) * (dotSize_ / 2);
}

QSize DotMatrixView::sizeHint() const
{
    const int pitch = dotSize_ + std::max(1, dotSize_ / 20);
    // Without columns, size() - 1 would wrap round to a huge index, so that case is taken first.
    const int width = columns_.empty() ? dotSize_ : columnLeft(columns_.size() - 1) + pitch + dotSize_ / 2;
    return {width, 8 * pitch + dotSize_};
}

const QPixmap& DotMatrixView::ledImage(bool lit)
{
    const qreal ratio = devicePixelRatioF();
    // The ratio can change when the window moves to another screen; images made for the old one
    // would look blurred or coarse.
    if (ratio != imagesRatio_) {
        images_[0] = images_[1] = QPixmap();
        imagesRatio_ = ratio;
    }
    QPixmap& image = images_[lit ? 1 : 0];
    if (image.isNull()) {
        // Sized in device pixels, 20 by 20 for a dot of 10 at ratio 2, while the painter below
        // still works in dots of 10.
        image = QPixmap(QSize(dotSize_, dotSize_) * ratio);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // At a few pixels a black ring would leave no room to see a dot lit: a lit dot is
        // ringed in its own colour, a dark one in grey.
        const QColor small = lit ? lit_ : QColor(170, 170, 170);
        const QColor ring = dotSize_ < kSmallDot ? small : QColor(Qt::black);
        PaintLed(painter, QRectF(0, 0, dotSize_, dotSize_), lit, lit_, ring);
    }
    return image;
}

void DotMatrixView::paintEvent(QPaintEvent*)
{
    // The first call settles the pixel ratio, so the second does not empty the image already
    // referred to.
    const QPixmap& litLed = ledImage(true);
    const QPixmap& darkLed = ledImage(false);
    QPainter painter(this);
    const int pitch = dotSize_ + std::max(1, dotSize_ / 20);
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const int left = columnLeft(column);
        if (left > width())
            break;
        // Row 0 is drawn lowest, seven pitches down, and row 7 at the top.
        for (int row = 0; row < 8; ++row)
            painter.drawPixmap(left, dotSize_ / 2 + (7 - row) * pitch, isLit(column, row) ? litLed : darkLed);
    }
}

} // namespace lum
