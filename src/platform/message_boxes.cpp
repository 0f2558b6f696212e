#include "platform/message_boxes.hpp"

#include "platform/auto_repeat.hpp"
#include "platform/qt_message_boxes.hpp"

namespace lum {

namespace {

MessageBoxes*& Current()
{
    static QtMessageBoxes real;
    static MessageBoxes* current = &real;
    return current;
}

} // namespace

void MessageBoxes::opening() { EndAutoRepeat(); }

MessageBoxes& Messages() { return *Current(); }

ScopedMessageBoxes::ScopedMessageBoxes(MessageBoxes& boxes) : previous_(Current())
{
    Current() = &boxes;
}

ScopedMessageBoxes::~ScopedMessageBoxes() { Current() = previous_; }

} // namespace lum
