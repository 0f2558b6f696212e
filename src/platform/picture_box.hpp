#pragma once

#include <QColor>
#include <QWidget>

namespace lum {

// A box filled with one colour, with an optional single black border.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& objectName, const QColor& backColor);

    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setSingleBorder(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor_;
    bool singleBorder_ = false;
};

} // namespace lum
