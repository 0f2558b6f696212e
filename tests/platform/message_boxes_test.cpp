/*
 * Checks the real message boxes, their scripted replacement, and the way failures of a handler
 * turn into boxes. Real boxes block their caller, so a timer started beforehand reads the open box
 * and presses a button. The scripted ones record each box and answer from a queue, and they take
 * the place of the real ones behind Messages() while a scope object lives. The failure tests use
 * them to see which box, if any, RunShowingFailures shows.
 */
#include "common/lum_error.hpp"
#include "platform/qt_message_boxes.hpp"
#include "platform/scripted_message_boxes.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lum {
namespace {

// The flags and the icon start with values the tests do not expect, so a box that was never
// examined cannot pass for a correct one.
struct SeenBox {
    bool buttonsHaveIcons = true;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    std::string defaultButton;
    QMessageBox::Icon icon = QMessageBox::Information;
    bool modal = false;
};

// Waits for the modal box to open, notes what it shows, then presses the button at
// `pressIndex` (in the order the box lays them out).
void WhenTheBoxOpens(SeenBox& seen, int pressIndex)
{
    // Must be called before the box is opened, because that call does not return until a button is
    // pressed. `seen` is held by reference and has to outlive the box.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, pressIndex] {
        // The cast gives null both when no modal window is open and when it is some other kind of
        // window; in either case the timer simply tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Stopped first so that no second tick handles the same box. The timer is inside its own
        // signal here, so it is deleted later rather than directly.
        poll->stop();
        poll->deleteLater();
        seen.title = box->windowTitle().toStdString();
        seen.text = box->text().toStdString();
        seen.icon = box->icon();
        seen.modal = box->isModal();
        seen.defaultButton = box->defaultButton()->text().toStdString();
        // Copied into a vector because the list from buttons() need not follow the visual order,
        // which `pressIndex` refers to.
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* button : box->buttons())
            buttons.push_back(button);
        // Laid out left to right.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        // Starts at false and is or-ed over all buttons, so a single icon is enough to set it.
        seen.buttonsHaveIcons = false;
        for (QAbstractButton* button : buttons) {
            seen.buttons.push_back(button->text().toStdString());
            seen.buttonsHaveIcons = seen.buttonsHaveIcons || !button->icon().isNull();
        }
        // Comes last, since the click closes the box and lets the blocked call return. An index
        // beyond the buttons throws from at().
        buttons.at(static_cast<std::size_t>(pressIndex))->click();
    });
    poll->start(10);
}

TEST(RealMessageBoxes, YesNoShowsExactlyTheTitleTextAndButtons)
{
    QtMessageBoxes boxes;
    // Index 0 is the left button, "&Ja", and must return true; index 1 is "&Nein" and must return
    // false.
    for (int press : {0, 1}) {
        SeenBox seen;
        WhenTheBoxOpens(seen, press);
        const bool yes = boxes.yesNo("Programmende", "Programm wirklich beenden ?");
        EXPECT_EQ(yes, press == 0);
        EXPECT_EQ(seen.title, "Programmende");
        EXPECT_EQ(seen.text, "Programm wirklich beenden ?");
        EXPECT_EQ(seen.buttons, (std::vector<std::string>{"&Ja", "&Nein"}));
        EXPECT_EQ(seen.defaultButton, "&Ja");
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_TRUE(seen.modal);
    }
}

TEST(RealMessageBoxes, OkShowsASingleButton)
{
    QtMessageBoxes boxes;
    SeenBox seen;
    WhenTheBoxOpens(seen, 0);
    boxes.ok("ERROR", "Falscher Code in der letzten Eingabe\r\n(Länge: -blau-   HEX-Wert: -rot-)");
    EXPECT_EQ(seen.title, "ERROR");
    // The line break has to arrive as the same "\r\n" that was passed in.
    EXPECT_EQ(seen.text, "Falscher Code in der letzten Eingabe\r\n(Länge: -blau-   HEX-Wert: -rot-)");
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

// A desktop style that puts symbols on dialog buttons, as some platform themes do.
class IconButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // Only this one hint is changed; all others go to the proxied style, so the boxes
        // otherwise look and behave as usual.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST(RealMessageBoxes, ButtonsShowTextOnlyWhateverTheStyle)
{
    QStyle* previous = QApplication::style();
    // The name is copied before the switch because QApplication deletes the old style when a new
    // one is set. The pointer cannot be used to restore it, so the style is built anew from its
    // name.
    const QString previousName = previous->name();
    QApplication::setStyle(new IconButtonsStyle);
    QtMessageBoxes boxes;
    for (int press : {0, 1}) {
        SeenBox seen;
        WhenTheBoxOpens(seen, press);
        if (press == 0)
            boxes.ok("ERROR", "Falscher Code");
        else
            boxes.yesNo("Programmende", "Programm wirklich beenden ?");
        EXPECT_FALSE(seen.buttonsHaveIcons) << press;
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    }
    QApplication::setStyle(previousName);
}

TEST(ScriptedMessageBoxes, RecordsEveryBoxAndAnswersFromTheQueue)
{
    ScriptedMessageBoxes boxes;
    // Declared after `boxes` and so destroyed before it: Messages() stops referring to the
    // scripted object while that object still exists.
    ScopedMessageBoxes scoped(boxes);
    // One "no" is queued. The first question uses it up, and the second question finds the queue
    // empty and gets "yes".
    boxes.answerNo();
    std::vector<std::string> openWhile;
    boxes.setOnShow([&](const ScriptedMessageBoxes::Box& box) { openWhile.push_back(box.title); });

    EXPECT_FALSE(Messages().yesNo("Programmende", "Programm wirklich beenden ?"));
    Messages().ok("ERROR", "Falscher Code");
    EXPECT_TRUE(Messages().yesNo("Programmende", "Programm wirklich beenden ?"))
        << "an empty queue answers with the default button";

    using Buttons = ScriptedMessageBoxes::Buttons;
    // An ASSERT rather than an EXPECT, since the lines below index into the list.
    ASSERT_EQ(boxes.shown().size(), 3U);
    EXPECT_EQ(boxes.shown()[0].title, "Programmende");
    EXPECT_EQ(boxes.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.shown()[1].text, "Falscher Code");
    EXPECT_EQ(boxes.shown()[1].buttons, Buttons::Ok);
    EXPECT_EQ(openWhile, (std::vector<std::string>{"Programmende", "ERROR", "Programmende"}));
}

TEST(ScriptedMessageBoxes, StandsInOnlyWhileInScope)
{
    // Compares addresses, which shows that the very same object is back after the scope and not
    // just an equal one.
    MessageBoxes* real = &Messages();
    {
        ScriptedMessageBoxes boxes;
        ScopedMessageBoxes scoped(boxes);
        EXPECT_EQ(&Messages(), &boxes);
    }
    EXPECT_EQ(&Messages(), real);
}

// A handler's failure reaches the user as one box: what the user can act on as "Fehler"
// (or as the handler's own box), a programming mistake as "Programmfehler". Anything
// else is no failure of the handler's work and goes on up.
TEST(HandlerFailures, EachKindOfFailureShowsItsBox)
{
    // `ownShowFailure` selects the overload with a handler, and `ownShown` is how often that
    // handler must run. `textPart` need only occur somewhere in the box's text.
    struct Case {
        const char* name;
        std::function<void()> work;
        bool ownShowFailure;
        bool succeeds;
        std::vector<std::string> titles;
        std::string textPart;
        int ownShown;
    };
    // std::out_of_range derives from std::logic_error, so both count as programming mistakes. They
    // show "Programmfehler" even when the caller brings its own box, which is for LumError alone.
    const std::vector<Case> cases{
        {"done", [] {}, false, true, {}, "", 0},
        {"user failure",
         [] { throw LumError("Die Datei LUM-COD fehlt."); },
         false,
         false,
         {"Fehler"},
         "Die Datei LUM-COD fehlt.",
         0},
        {"user failure, own box", [] { throw LumError("Falscher Code"); }, true, false, {}, "", 1},
        {"programming mistake",
         [] { throw std::out_of_range("Satz 300"); },
         false,
         false,
         {"Programmfehler"},
         "abgebrochen:\nSatz 300",
         0},
        {"programming mistake, own box",
         [] { throw std::logic_error("Tabelle A"); },
         true,
         false,
         {"Programmfehler"},
         "Tabelle A",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        ScopedMessageBoxes scoped(boxes);
        int ownShown = 0;
        const bool succeeded = c.ownShowFailure ? RunShowingFailures(c.work, [&](const LumError&) { ++ownShown; })
                                                : RunShowingFailures(c.work);
        EXPECT_EQ(succeeded, c.succeeds);
        EXPECT_EQ(ownShown, c.ownShown);
        std::vector<std::string> titles;
        for (const auto& box : boxes.shown())
            titles.push_back(box.title);
        EXPECT_EQ(titles, c.titles);
        // Cases without a box have no text to look at, and front() must not be called on an empty
        // list. A box that is wrongly absent already fails the comparison of titles.
        if (!boxes.shown().empty()) {
            EXPECT_NE(boxes.shown().front().text.find(c.textPart), std::string::npos) << boxes.shown().front().text;
        }
    }

    ScriptedMessageBoxes boxes;
    ScopedMessageBoxes scoped(boxes);
    // A std::runtime_error is neither of the two kinds handled, so it must pass through unchanged
    // and without a box.
    EXPECT_THROW(RunShowingFailures([] { throw std::runtime_error("kein Fehler der Arbeit"); }), std::runtime_error);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
} // namespace lum
