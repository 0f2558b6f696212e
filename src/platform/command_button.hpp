#pragma once

#include <QPushButton>

namespace lum {

// A push button with a caption; clicked() is its Click.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QString& objectName, const QString& caption);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
};

} // namespace lum
