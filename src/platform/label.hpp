#pragma once

#include <QColor>
#include <QLabel>

namespace lum {

enum class BackStyle { Transparent, Opaque };

// A caption on the window. Text is top-aligned and wraps at word boundaries within the
// label's box. changed() runs whenever the caption takes a different text, whoever set
// it; clicked() when the user clicks the label.
//
// The screen's fonts are a little wider than the ones the layouts were made for: a word
// that would not fit the box is drawn in a condensed cut of the label's font instead of
// being cut off.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& objectName, const QString& caption = {});

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    // For filling from a record: takes the caption without raising changed().
    void setCaptionSilently(const QString& caption);
    void raiseChange() { emit changed(); }

    // Left, right or centred; the text stays at the top of the box.
    void setHorizontalAlignment(Qt::Alignment horizontal);
    void setBackStyle(BackStyle style);
    BackStyle backStyle() const { return backStyle_; }
    void setBackColor(const QColor& color);
    QColor backColor() const;
    void setForeColor(const QColor& color);
    QColor foreColor() const;
    void setSingleBorder(bool on);
    bool hasSingleBorder() const { return singleBorder_; }

    void refresh() { repaint(); }

signals:
    void changed();
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitCaption();

    QFont laidOutFont_; // as the layout gave it, before any condensing
    bool fitting_ = false;
    BackStyle backStyle_ = BackStyle::Opaque;
    bool singleBorder_ = false;
    bool pressed_ = false;
};

} // namespace lum
