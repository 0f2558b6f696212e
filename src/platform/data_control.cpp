/*
 * Shows a caption between four arrow buttons and turns a click on one of them into a move of the
 * RecordNavigator. The buttons are child widgets that resizeEvent() puts at the two ends, while
 * paintEvent() draws the caption in the space between; both take their measure from arrowWidth()
 * and have to agree on it. runArrow() is the one way from a click to the navigator and lets one
 * move run at a time.
 */
#include "platform/data_control.hpp"

#include "common/record_navigator.hpp"
#include "platform/handler_run.hpp"
#include "platform/message_boxes.hpp"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace lum {

namespace {

// A button that draws its arrow as a triangle, with a bar at the outer side for the
// moves to either end.
class ArrowButton : public QPushButton {
public:
    ArrowButton(QWidget* parent, DataArrow arrow) : QPushButton(parent), arrow_(arrow)
    {
        // A click leaves the keyboard focus where it is, so pressing an arrow does not by itself
        // take the focus from a field being edited.
        setFocusPolicy(Qt::NoFocus);
        setAutoDefault(false);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The button's own face is painted first, since the arrow has to lie on top of it.
        QPushButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        const double size = std::min(width(), height()) * 0.4;
        const QPointF centre = QRectF(rect()).center();
        const bool pointsLeft = arrow_ == DataArrow::First || arrow_ == DataArrow::Previous;
        const bool toEnd = arrow_ == DataArrow::First || arrow_ == DataArrow::Last;
        const double direction = pointsLeft ? -1.0 : 1.0;
        // A quarter of the arrow's length, but at least 1 so that the bar stays visible: 8 gives
        // 2, 3 gives 1.
        const double barWidth = std::max(1.0, size / 4.0);
        // Arrow and bar together stay centred.
        const double shift = toEnd ? -direction * barWidth : 0.0;
        const double tipX = centre.x() + shift + direction * size / 2;
        const double baseX = centre.x() + shift - direction * size / 2;
        painter.drawPolygon(QPolygonF(
            {QPointF(tipX, centre.y()), QPointF(baseX, centre.y() - size / 2), QPointF(baseX, centre.y() + size / 2)}));
        if (toEnd) {
            // The bar touches the tip from outside: for Last it starts there, for First it ends
            // there, so its left edge lies one bar width further left.
            const double barLeft = direction > 0 ? tipX : tipX - barWidth;
            painter.drawRect(QRectF(barLeft, centre.y() - size / 2, barWidth, size));
        }
    }

private:
    DataArrow arrow_;
};

// Indexed by Slot(), so the order must follow the enumerators of DataArrow.
constexpr std::array<const char*, 4> kArrowNames{"first", "previous", "next", "last"};

std::size_t Slot(DataArrow arrow) { return static_cast<std::size_t>(arrow); }

} // namespace

DataControl::DataControl(QWidget* parent, const QString& objectName, const QString& caption)
    : QWidget(parent), caption_(caption)
{
    setObjectName(objectName);
    for (DataArrow arrow : {DataArrow::First, DataArrow::Previous, DataArrow::Next, DataArrow::Last}) {
        auto* button = new ArrowButton(this, arrow);
        button->setObjectName(QLatin1String(kArrowNames[Slot(arrow)]));
        // The arrow is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, arrow] { runArrow(arrow); });
        arrows_[Slot(arrow)] = button;
    }
}

void DataControl::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

QPushButton& DataControl::arrowButton(DataArrow arrow) { return *arrows_[Slot(arrow)]; }

void DataControl::runArrow(DataArrow arrow)
{
    // A move waits while its record is checked (a message box may be open); an arrow
    // that arrives meanwhile is dropped, not nested.
    if (inert_ || navigator_ == nullptr || arrowDepth_ > 0)
        return;
    const HandlerRun inside(arrowDepth_);
    // The error handler is looked up at each click, so one set later still counts; with none set,
    // ShowFailure takes its place.
    RunShowingFailures(
        [this, arrow] {
            switch (arrow) {
            case DataArrow::First: navigator_->moveFirst(); break;
            case DataArrow::Previous: navigator_->movePrevious(); break;
            case DataArrow::Next: navigator_->moveNext(); break;
            case DataArrow::Last: navigator_->moveLast(); break;
            }
        },
        onError_ ? onError_ : ErrorHandler(ShowFailure));
}

// An eighth of the width, but no more than the height and no less than 8 pixels: 200 by 20 gives
// 20, 80 by 20 gives 10.
int DataControl::arrowWidth() const { return std::max(8, std::min(height(), width() / 8)); }

void DataControl::resizeEvent(QResizeEvent*)
{
    const int arrow = arrowWidth();
    arrows_[Slot(DataArrow::First)]->setGeometry(0, 0, arrow, height());
    arrows_[Slot(DataArrow::Previous)]->setGeometry(arrow, 0, arrow, height());
    arrows_[Slot(DataArrow::Next)]->setGeometry(width() - 2 * arrow, 0, arrow, height());
    arrows_[Slot(DataArrow::Last)]->setGeometry(width() - arrow, 0, arrow, height());
}

void DataControl::paintEvent(QPaintEvent*)
{
    const int arrow = arrowWidth();
    // With a width of 200 and arrows of 20, this runs from 40, where Previous ends, to 160, where
    // Next begins.
    const QRect captionArea(2 * arrow, 0, width() - 4 * arrow, height());
    QPainter painter(this);
    painter.fillRect(captionArea, Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so without
    // the reduction its right and bottom edges would fall outside the caption area.
    painter.drawRect(captionArea.adjusted(0, 0, -1, -1));
    painter.drawText(captionArea.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

} // namespace lum
