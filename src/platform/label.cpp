/*
 * Extends QLabel with caption signals, colours, a border and a font that narrows to fit. Changes
 * of text, size, border or font lead to fitCaption, which measures the widest word and sets a
 * condensed font if needed. It starts from laidOutFont_ each time, so a shorter caption or a wider
 * box brings back the full width.
 */
#include "platform/label.hpp"

#include "common/colors.hpp"
#include "platform/qt_adapters.hpp"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace lum {

namespace {

constexpr int kNarrowestStretch = 70; // percent of the font's own width

// The widest word of a caption, by its advance or by its ink where a glyph reaches past.
int WidestWord(const QFontMetrics& metrics, const QString& caption)
{
    int widest = 0;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max({widest, metrics.horizontalAdvance(word), metrics.tightBoundingRect(word).right() + 1});
    return widest;
}

} // namespace

Label::Label(QWidget* parent, const QString& objectName, const QString& caption) : QLabel(caption, parent)
{
    setObjectName(objectName);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setBackColor(ToQColor(kLightGrey));
    setBackStyle(BackStyle::Opaque);
    laidOutFont_ = font();
}

void Label::fitCaption()
{
    const int room = contentsRect().width();
    QFont fitted = laidOutFont_;
    int needed = WidestWord(QFontMetrics(fitted), text());
    // With 80 pixels of room and a word of 100, the search starts at 80 percent and narrows by one
    // until the measured word fits, since glyph widths need not scale evenly. With room for only
    // 60 the start lies below the limit, so the loop never runs and the font stays uncondensed.
    // The max() avoids dividing by zero for an empty caption.
    for (int stretch = 100 * room / std::max(needed, 1); needed > room && stretch >= kNarrowestStretch; --stretch) {
        fitted.setStretch(stretch);
        needed = WidestWord(QFontMetrics(fitted), text());
    }
    if (fitted == font())
        return;
    // setFont comes back through changeEvent; without the flag the condensed font would be stored
    // as the laid-out one.
    fitting_ = true;
    setFont(fitted);
    fitting_ = false;
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !fitting_) {
        laidOutFont_ = font();
        fitCaption();
    }
}

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitCaption();
}

void Label::setCaption(const QString& caption)
{
    // An unchanged text raises no signal, so a changed() handler that sets the same caption again
    // does not loop.
    if (caption == text())
        return;
    setText(caption);
    fitCaption();
    emit changed();
}

void Label::setCaptionSilently(const QString& caption)
{
    setText(caption);
    fitCaption();
}

void Label::setHorizontalAlignment(Qt::Alignment horizontal)
{
    setAlignment((horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void Label::setBackStyle(BackStyle style)
{
    backStyle_ = style;
    setAutoFillBackground(style == BackStyle::Opaque);
    update();
}

void Label::setBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

QColor Label::backColor() const { return palette().color(QPalette::Window); }

void Label::setForeColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

QColor Label::foreColor() const { return palette().color(QPalette::WindowText); }

void Label::setSingleBorder(bool on)
{
    singleBorder_ = on;
    // The text keeps clear of the border line.
    const int inset = on ? 1 : 0;
    // The margins shrink contentsRect(), so a word that just fitted may now need condensing.
    setContentsMargins(inset, inset, inset, inset);
    fitCaption();
    update();
}

void Label::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!singleBorder_)
        return;
    // Black whatever the text colour.
    QPainter painter(this);
    painter.setPen(Qt::black);
    // drawRect's outline reaches one pixel past the given size, so the right and bottom edges are
    // pulled in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a press and release of the left button on the label.
void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before clicked() goes out, so each click needs a new press.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace lum
