#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QEvent;

namespace lum {

// While an InputHold lives, the program's windows handle no user input: clicks, keys,
// shortcuts, the wheel and the close button are kept back and delivered in their order
// when the hold ends, as if they had waited in the queue. Everything else (paint,
// timers, posted work) goes on, so the windows keep painting. A modal box shown during
// the hold takes its input as usual. Touch and tablet input is dropped, not held.
class InputHold : public QObject {
    Q_OBJECT
public:
    InputHold();
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::function<QEvent*()> remake; // a new event, as it was when it arrived
    };
    std::vector<Held> held_;
};

} // namespace lum
