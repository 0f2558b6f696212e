/*
 * Both kinds of box pass through record(), which stores the box before running the callback, so
 * shown() already includes it there.
 */
#include "platform/scripted_message_boxes.hpp"

#include "platform/qt_adapters.hpp"

namespace lum {

void ScriptedMessageBoxes::record(const QString& title, const QString& text, Buttons buttons)
{
    opening();
    const Box box{ToStdString(title), ToStdString(text), buttons};
    shown_.push_back(box);
    if (onShow_)
        onShow_(box);
}

void ScriptedMessageBoxes::ok(const QString& title, const QString& text) { record(title, text, Buttons::Ok); }

bool ScriptedMessageBoxes::yesNo(const QString& title, const QString& text)
{
    record(title, text, Buttons::YesNo);
    // Read after record(), so the callback can still queue the answer to this very box.
    if (answers_.empty())
        return true;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

} // namespace lum
