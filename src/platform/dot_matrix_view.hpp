#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace lum {

// A row of LED columns drawn as the display panel draws its LEDs: each column byte is
// eight dots, bit 0 at the bottom. After every group of columns (a character, a module)
// comes a gap, so characters or modules stand apart as on the hardware.
class DotMatrixView : public QWidget {
    Q_OBJECT
public:
    DotMatrixView(QWidget* parent, const QString& objectName);

    void setColumns(std::vector<std::uint8_t> columns);
    const std::vector<std::uint8_t>& columns() const { return columns_; }
    bool isLit(std::size_t column, int row) const;

    void setGroupWidth(int columns);
    void setDotSize(int pixels);
    void setLitColour(const QColor& colour);
    QColor litColour() const { return lit_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columnLeft(std::size_t column) const;
    const QPixmap& ledImage(bool lit);

    std::vector<std::uint8_t> columns_;
    int groupWidth_ = 8;
    int dotSize_ = 10;
    QColor lit_{255, 0, 0};
    // A lit and a dark LED as PaintLed draws them, made once for the dot size, colour and
    // pixel ratio: a long strip paints a thousand LEDs and more at every step.
    QPixmap images_[2];
    qreal imagesRatio_ = 0;
};

} // namespace lum
