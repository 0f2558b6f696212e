/*
 * Checks that input arriving during a hold is kept and delivered later, while painting goes on. A
 * panel logs clicks and text changes and counts its paints; the hold lasts as long as the
 * InputHold object lives. After its end, the held events reach the panel from the next run of the
 * event loop. A modal box opened during a hold is the exception and gets its input at once.
 */
#include "platform/input_hold.hpp"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lum {
namespace {

// A window with a button and an entry field that logs what it handles.
class Panel : public QWidget {
public:
    Panel()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button);
        layout->addWidget(field);
        connect(button, &QPushButton::clicked, this, [this] { log.push_back("click"); });
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { log.push_back("text " + text.toStdString()); });
        resize(200, 100);
        show();
        // The tests send events to windowHandle() and count paints, so the window must be on
        // screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }

    QPushButton* button = new QPushButton(QStringLiteral("Start"), this);
    QLineEdit* field = new QLineEdit(this);
    std::vector<std::string> log;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(InputHold, KeepsClicksKeysAndTheCloseButtonForAfterTheHold)
{
    Panel panel;
    {
        const InputHold hold;
        // The click enters at the window, so the button's centre is mapped to panel coordinates.
        // The keys go straight to the field, and the close event goes to the window.
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {},
                          panel.button->mapTo(&panel, panel.button->rect().center()));
        QTest::keyClicks(panel.field, QStringLiteral("ab"));
        QCloseEvent closeButton;
        QCoreApplication::sendEvent(panel.windowHandle(), &closeButton);

        const int paintsBefore = panel.paints;
        panel.update();
        QCoreApplication::processEvents();
        EXPECT_GT(panel.paints, paintsBefore); // painting goes on
        EXPECT_TRUE(panel.log.empty());
        EXPECT_TRUE(panel.isVisible());
    }
    EXPECT_TRUE(panel.log.empty()); // delivered from the event loop, not inside the handler
    QCoreApplication::processEvents();
    // Each key changes the text once, so typing "ab" logs "text a" and then "text ab". The click
    // was made first and must come out first.
    EXPECT_EQ(panel.log, (std::vector<std::string>{"click", "text a", "text ab"}));
    EXPECT_FALSE(panel.isVisible());
}

TEST(InputHold, LetsAModalBoxShownDuringTheHoldTakeItsInput)
{
    Panel panel;
    const InputHold hold;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ERROR"), QStringLiteral("Text"), QMessageBox::Ok, &panel);
    // Stays empty if the timer never ran, which the final comparison tells apart from a click that
    // had no effect.
    std::optional<bool> answeredByClick;
    // exec() blocks until the box closes, so the click has to be queued beforehand and runs inside
    // the box's own loop.
    QTimer::singleShot(0, &box, [&] {
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        answeredByClick = !box.isVisible();
        // If the hold swallowed the click, the box is closed by hand; otherwise exec() would not
        // return and the test would hang instead of failing.
        if (box.isVisible())
            box.done(0);
    });
    box.exec();
    EXPECT_EQ(answeredByClick, std::optional<bool>(true));
}

} // namespace
} // namespace lum
