#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

namespace lum {

// A control without a face of its own that gives an area of other controls the keyboard:
// it lies on top of them and lets the mouse through, takes the focus by the Tab key, and
// while it has the focus draws a thin frame around the place it marks, as a cursor. The
// keys it gets go to its handler; a key the handler leaves goes on to the window.
class KeyArea : public QWidget {
    Q_OBJECT
public:
    // True when the key was used.
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    KeyArea(QWidget* parent, const QString& objectName);

    void setKeyHandler(KeyHandler handler) { onKey_ = std::move(handler); }

    // In the area's own coordinates.
    void setMark(const QRect& mark);
    QRect mark() const { return mark_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyHandler onKey_;
    QRect mark_;
};

} // namespace lum
