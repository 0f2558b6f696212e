/*
 * Routes every message through one current-implementation pointer, which Messages() follows and
 * ScopedMessageBoxes replaces and restores.
 */
#include "platform/message_boxes.hpp"

#include "common/lum_error.hpp"
#include "platform/auto_repeat.hpp"
#include "platform/qt_message_boxes.hpp"

namespace lum {

namespace {

// Returns the pointer by reference so that the scope object can assign to it.
MessageBoxes*& Current()
{
    static QtMessageBoxes real;
    static MessageBoxes* current = &real;
    return current;
}

} // namespace

void MessageBoxes::opening() { EndAutoRepeat(); }

void ShowFileError(const LumError& error)
{
    Messages().ok(QStringLiteral("Fehler"), QString::fromUtf8(error.what()));
}

void ShowProgramError(const std::exception& error)
{
    Messages().ok(QStringLiteral("Programmfehler"),
                  QStringLiteral("Das Programm hat einen Fehler bemerkt und die Aktion "
                                 "abgebrochen:\n%1").arg(QString::fromUtf8(error.what())));
}

MessageBoxes& Messages() { return *Current(); }

// Nested scopes must end in reverse order, as each restores the pointer it found; the boxes must
// outlive the scope.
ScopedMessageBoxes::ScopedMessageBoxes(MessageBoxes& boxes) : previous_(Current())
{
    Current() = &boxes;
}

ScopedMessageBoxes::~ScopedMessageBoxes() { Current() = previous_; }

} // namespace lum
