#pragma once

#include <QColor>
#include <QWidget>

namespace lum {

enum class ShapeKind { Rectangle, Circle };

// How a shape's inside is drawn: solid with its fill colour, or not at all.
enum class FillStyle : int { Solid = 0, Transparent = 1 };

// A painted circle or rectangle. Clicks go through it to whatever lies below, so a
// shape can sit on top of its click area.
class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(QWidget* parent, const QString& objectName, ShapeKind kind);

    ShapeKind kind() const { return kind_; }

    void setFillColor(const QColor& color);
    QColor fillColor() const { return fillColor_; }
    void setFillStyle(FillStyle style);
    FillStyle fillStyle() const { return fillStyle_; }
    void setBorderColor(const QColor& color);
    QColor borderColor() const { return borderColor_; }
    void setBorderWidth(int pixels);
    int borderWidth() const { return borderWidth_; }

    // Paints at once instead of at the next pass of the event loop.
    void refresh() { repaint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeKind kind_;
    QColor fillColor_{Qt::black};
    FillStyle fillStyle_ = FillStyle::Transparent;
    QColor borderColor_{Qt::black};
    int borderWidth_ = 1;
};

} // namespace lum
