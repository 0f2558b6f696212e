/*
 * Tracks held keys through an event filter on the application object, which sees events before
 * their receivers do.
 */
#include "platform/key_state.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

namespace lum {

KeyState& KeyState::instance()
{
    // Owned by the application, so it goes with it.
    static KeyState* state = new KeyState(*QCoreApplication::instance());
    return *state;
}

KeyState::KeyState(QCoreApplication& application) : QObject(&application) { application.installEventFilter(this); }

bool KeyState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // One press may pass the filter for several receivers; the set keeps it once.
    case QEvent::KeyPress: down_.insert(static_cast<QKeyEvent*>(event)->key()); break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            down_.erase(key->key());
        break;
    }
    // Releases made in another program never arrive here, so keys would otherwise stay down.
    case QEvent::ApplicationDeactivate: down_.clear(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lum
