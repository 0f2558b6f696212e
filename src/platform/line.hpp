#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace lum {

// A straight line between two points given in twips in its parent's coordinates. The
// widget covers only the line's bounding box, paints nothing else and lets clicks through.
class Line : public QWidget {
    Q_OBJECT
public:
    Line(QWidget* parent, const QString& objectName, QPoint fromTwips, QPoint toTwips, int widthPixels = 1,
         const QColor& color = Qt::black);

    void setPoints(QPoint fromTwips, QPoint toTwips);
    void setBorderWidth(int pixels);
    int borderWidth() const { return width_; }
    void setBorderColor(const QColor& color);
    QColor borderColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeOverLine();

    QPoint from_; // pixels, parent coordinates
    QPoint to_;
    int width_;
    QColor color_;
};

} // namespace lum
