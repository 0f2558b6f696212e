#pragma once

#include <QPixmap>
#include <QWidget>

namespace lum {

// A picture, drawn at its own size from the top left corner, or stretched to the box.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(QWidget* parent, const QString& objectName);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
};

} // namespace lum
