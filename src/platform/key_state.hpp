#pragma once

#include <QObject>

#include <set>

class QCoreApplication;

namespace lum {

// Which keys are held down at this moment, as far as the program's events tell: it
// watches every key press and release of the application. A held key's repeated
// presses and releases keep it down; losing the focus to another program lets all go.
class KeyState : public QObject {
    Q_OBJECT
public:
    // The application's one instance, installed on first use.
    static KeyState& instance();

    bool isDown(int key) const { return down_.contains(key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyState(QCoreApplication& application);

    std::set<int> down_;
};

} // namespace lum
