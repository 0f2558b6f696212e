#pragma once

#include <QScrollBar>

namespace lum {

// A horizontal or vertical scroll bar that starts at range 0 ... 32767, value 0, both
// steps 1, until a handler gives it its working range. A vertical bar has Min at its top.
//
// changed() runs on every change of the value, whoever made it: the user, code setting
// the value, or a new Min or Max that brings the value into range. It does not run when
// the value stays the same. A dragged thumb changes the value once, where it is dropped.
//
// The user's input never changes the bar while its change handler runs: when that
// handler waits on a message box, the auto-repeat of a held arrow ends instead of
// stepping the bar behind the box. Changes made by code still run the handler inside
// itself.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent, const QString& objectName);

    // Qt keeps Min <= Max: a Min above Max moves Max up with it, and the reverse.
    int min() const { return minimum(); }
    void setMin(int min) { setMinimum(min); }
    int max() const { return maximum(); }
    void setMax(int max) { setMaximum(max); }
    void setLargeChange(int step) { setPageStep(step); }
    int largeChange() const { return pageStep(); }
    void setSmallChange(int step) { setSingleStep(step); }
    int smallChange() const { return singleStep(); }

    bool isChangeRunning() const { return changeDepth_ > 0; }
    // Stops the repeat of a held arrow or trough; the next press starts it again.
    void endAutoRepeat() { setRepeatAction(SliderNoAction); }
    bool isAutoRepeating() const { return repeatAction() != SliderNoAction; }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void raiseChanged();
    void refuseUserActionDuringChange();

    int changeDepth_ = 0;
};

} // namespace lum
