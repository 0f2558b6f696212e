/*
 * Keeps one process-wide pointer to the message boxes in use; the failure helpers reach it through
 * Messages(), and ScopedMessageBoxes swaps it and later puts the previous one back.
 */
#include "platform/message_boxes.hpp"

#include "common/lum_error.hpp"
#include "platform/auto_repeat.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/qt_message_boxes.hpp"

#include <stdexcept>

namespace lum {

namespace {

// Returns the pointer itself by reference, so ScopedMessageBoxes can assign to it. The statics are
// built on first use.
MessageBoxes*& Current()
{
    static QtMessageBoxes real;
    static MessageBoxes* current = &real;
    return current;
}

} // namespace

void MessageBoxes::opening() { EndAutoRepeat(); }

void ShowFailure(const LumError& error) { Messages().ok(QStringLiteral("Fehler"), ToQString(error.what())); }

void ShowProgramError(const std::exception& error)
{
    Messages().ok(QStringLiteral("Programmfehler"),
                  QStringLiteral("Das Programm hat einen Fehler bemerkt und die Aktion "
                                 "abgebrochen:\n%1")
                      .arg(ToQString(error.what())));
}

bool RunShowingFailures(const std::function<void()>& work, const std::function<void(const LumError&)>& showFailure)
{
    try {
        work();
        return true;
    } catch (const LumError& error) {
        showFailure(error);
    } catch (const std::logic_error& error) {
        ShowProgramError(error);
    }
    // Reached only after a caught exception; others, such as std::bad_alloc, pass on to the
    // caller.
    return false;
}

MessageBoxes& Messages() { return *Current(); }

ScopedMessageBoxes::ScopedMessageBoxes(MessageBoxes& boxes) : previous_(Current()) { Current() = &boxes; }

// Nested scopes must end in reverse order, or an outdated pointer is put back.
ScopedMessageBoxes::~ScopedMessageBoxes() { Current() = previous_; }

} // namespace lum
