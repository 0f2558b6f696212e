#include "platform/input_hold.hpp"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace lum {

namespace {

bool IsTouchOrTablet(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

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
    case QEvent::ContextMenu: return true;
    default: return IsTouchOrTablet(event);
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

// Pointer events share their points with the device, which later events move on, so a
// mouse or wheel event is kept as its values and made again; other events are cloned.
std::function<QEvent*()> Remaker(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return [type = mouse.type(), local = mouse.position(), scene = mouse.scenePosition(),
                global = mouse.globalPosition(), button = mouse.button(), buttons = mouse.buttons(),
                modifiers = mouse.modifiers(), device = mouse.pointingDevice()] {
            return new QMouseEvent(type, local, scene, global, button, buttons, modifiers, device);
        };
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        return [local = wheel.position(), global = wheel.globalPosition(), pixels = wheel.pixelDelta(),
                angle = wheel.angleDelta(), buttons = wheel.buttons(), modifiers = wheel.modifiers(),
                phase = wheel.phase(), inverted = wheel.inverted(), source = wheel.source(),
                device = wheel.pointingDevice()] {
            return new QWheelEvent(local, global, pixels, angle, buttons, modifiers, phase, inverted, source, device);
        };
    }
    default: {
        std::shared_ptr<const QEvent> copy(event.clone());
        return [copy] { return copy->clone(); };
    }
    }
}

} // namespace

InputHold::InputHold() { QCoreApplication::instance()->installEventFilter(this); }

InputHold::~InputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // One queued call per event, so that each is made just before it is delivered: a
    // pointer event made early would be moved on by the ones made after it.
    for (Held& held : held_) {
        if (held.receiver == nullptr)
            continue;
        QObject* receiver = held.receiver;
        QMetaObject::invokeMethod(
            receiver,
            [receiver, remake = std::move(held.remake)] {
                const std::unique_ptr<QEvent> event(remake());
                QCoreApplication::sendEvent(receiver, event.get());
            },
            Qt::QueuedConnection);
    }
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event)
{
    if (receiver == nullptr || !(IsUserInput(*event) || IsCloseButton(*receiver, *event)))
        return false;
    if (BelongsToActiveModal(*receiver))
        return false;
    if (!IsTouchOrTablet(*event))
        held_.push_back({receiver, Remaker(*event)});
    // A held close has not closed the window yet.
    event->setAccepted(event->type() != QEvent::Close);
    return true;
}

} // namespace lum
