#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>

namespace lum {

// A captioned frame. Its children are placed in twips relative to the frame's own top
// left corner, title included. Options inside it use optionGroup().
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(QWidget* parent, const QString& objectName, const QString& caption);

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    void setBackColor(const QColor& color);
    QButtonGroup& optionGroup() { return optionGroup_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup optionGroup_;
};

} // namespace lum
