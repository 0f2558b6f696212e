#include "platform/input_hold.hpp"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace lum {

namespace {

bool IsUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// The window manager's close button reaches the window first; a close() from code goes
// to the widget and is not held back.
bool IsCloseButton(const QObject& receiver, const QEvent& event)
{
    return event.type() == QEvent::Close && receiver.isWindowType();
}

bool BelongsToActiveModal(const QObject& receiver)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false;
    if (receiver.isWindowType())
        return modal->windowHandle() == &receiver;
    if (receiver.isWidgetType()) {
        const auto& widget = static_cast<const QWidget&>(receiver);
        return &widget == modal || modal->isAncestorOf(&widget);
    }
    return false;
}

} // namespace

InputHold::InputHold() { QCoreApplication::instance()->installEventFilter(this); }

InputHold::~InputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    for (Held& held : held_)
        if (held.receiver != nullptr)
            QCoreApplication::postEvent(held.receiver, held.event.release());
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event)
{
    if (receiver == nullptr || !(IsUserInput(*event) || IsCloseButton(*receiver, *event)))
        return false;
    if (BelongsToActiveModal(*receiver))
        return false;
    held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    // A held close has not closed the window yet.
    event->setAccepted(event->type() != QEvent::Close);
    return true;
}

} // namespace lum
