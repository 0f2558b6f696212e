#pragma once

#include <QColor>
#include <QLineEdit>

namespace lum {

// A one-line entry field. textChanged() runs on every change of the text, typed or set
// by code (setting the text it already has is no change). A locked box takes no typing but its text can still be selected and copied.
// It draws a thin border of its own, so that even a narrow box has room for its text.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QString& objectName, const QString& text = {});

    void setLocked(bool locked) { setReadOnly(locked); }
    bool isLocked() const { return isReadOnly(); }
    void setBackColor(const QColor& color);
    QColor backColor() const;
    void setForeColor(const QColor& color);
    void setCentered(bool centered);

    void refresh() { repaint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lum
