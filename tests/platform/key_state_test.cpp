/*
 * Checks that one shared key state follows the key events sent to a plain widget that does nothing
 * to pass them on. A release marked as auto-repeat must leave the key down; only a real release
 * lifts it.
 */
#include "platform/key_state.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace lum {
namespace {

void Send(QWidget& receiver, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&receiver, &event);
}

TEST(KeyState, FollowsPressAndReleaseAndIgnoresAutoRepeatReleases)
{
    KeyState& keys = KeyState::instance();
    EXPECT_EQ(&KeyState::instance(), &keys);
    QWidget anyWindow;

    EXPECT_FALSE(keys.isDown(Qt::Key_Escape));
    Send(anyWindow, QEvent::KeyPress, Qt::Key_Escape, false);
    EXPECT_TRUE(keys.isDown(Qt::Key_Escape));
    EXPECT_FALSE(keys.isDown(Qt::Key_A));

    // Held down: the platform repeats release and press.
    Send(anyWindow, QEvent::KeyRelease, Qt::Key_Escape, true);
    EXPECT_TRUE(keys.isDown(Qt::Key_Escape));
    Send(anyWindow, QEvent::KeyPress, Qt::Key_Escape, true);
    EXPECT_TRUE(keys.isDown(Qt::Key_Escape));

    // The state is shared by the whole process, so this release also leaves Escape up for tests
    // that run later.
    Send(anyWindow, QEvent::KeyRelease, Qt::Key_Escape, false);
    EXPECT_FALSE(keys.isDown(Qt::Key_Escape));
}

} // namespace
} // namespace lum
