#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace lum {

// A text box of several lines that wraps at word boundaries and always shows its
// vertical scroll bar.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    MultiLineTextBox(QWidget* parent, const QString& objectName);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    void setLocked(bool locked) { setReadOnly(locked); }
    bool isLocked() const { return isReadOnly(); }
    void setBackColor(const QColor& color);
    QColor backColor() const;
};

} // namespace lum
