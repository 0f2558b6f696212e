// The keyboard in the windows opened from the main window's menu: Escape, access keys,
// and the Tab order.
#include "platform/scroll_bar.hpp"
#include "support/main_window_fixture.hpp"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

#include <map>
#include <vector>

namespace lum::test {
namespace {

// The text field of a spin box, the scroll bars of a scrolled view.
bool IsPartOfAnotherControl(const QWidget& part, const QWidget& window)
{
    for (const QWidget* outer = part.parentWidget(); outer != nullptr && outer != &window;
         outer = outer->parentWidget())
        if (outer->inherits("QAbstractSpinBox") || outer->inherits("QComboBox")
            || outer->inherits("QAbstractScrollArea"))
            return true;
    return false;
}

class WindowKeys : public MainWindowTest {
protected:
    // The window a menu entry opens, active, as the user meets it.
    QWidget& open(QAction* entry) const
    {
        entry->trigger();
        SettleEvents();
        QWidget* opened = QApplication::activeModalWidget();
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (opened == nullptr && candidate != &window() && candidate->isVisible()
                && candidate->inherits("lum::Form"))
                opened = candidate;
        if (opened == nullptr)
            throw std::runtime_error("no window opened");
        opened->activateWindow();
        if (!QTest::qWaitForWindowActive(opened))
            throw std::runtime_error("the window does not become active");
        return *opened;
    }

    static void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &window, static_cast<Qt::Key>(key), modifiers);
    }

    // The windows built for the program's additions, by their menu entries.
    std::vector<QAction*> addedWindows() const
    {
        return {window().Import, window().Export, window().BKOP, window().Laufschrift};
    }
};

TEST_F(WindowKeys, EscapeClosesEachWindowAsItsCloseButtonDoes)
{
    LUM& main = start();
    find<ScrollBar>("hscBereich").setValue(11);
    for (QAction* entry : {main.Import, main.Export, main.BKOP, main.Laufschrift, main.HILF, main.HARD, main.AUTO}) {
        SCOPED_TRACE(entry->text().toStdString());
        QPointer<QWidget> opened = &open(entry);
        press(*opened, Qt::Key_Escape);
        SettleEvents();
        EXPECT_TRUE(opened.isNull());
    }
}

// Every button and every labelled control has an access key of its own in its window,
// and every control that takes input is a button or has a label with a key.
TEST_F(WindowKeys, EachControlOfAnAddedWindowHasItsOwnAccessKey)
{
    start();
    for (QAction* entry : addedWindows()) {
        QWidget& opened = open(entry);
        SCOPED_TRACE(opened.objectName().toStdString());
        std::map<QKeySequence, QString> keys;
        std::vector<const QWidget*> labelled;
        const auto take = [&keys](const QString& text) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            EXPECT_FALSE(key.isEmpty()) << "no access key: " << text.toStdString();
            if (key.isEmpty())
                return;
            const auto [place, added] = keys.emplace(key, text);
            EXPECT_TRUE(added) << text.toStdString() << " has the key of " << place->second.toStdString();
        };
        for (const QAbstractButton* button : opened.findChildren<QAbstractButton*>())
            if (!button->text().isEmpty())
                take(button->text());
        for (const QLabel* label : opened.findChildren<QLabel*>())
            if (label->buddy() != nullptr && label->buddy()->focusPolicy() != Qt::NoFocus) {
                take(label->text());
                labelled.push_back(label->buddy());
            }
        for (const QWidget* input : opened.findChildren<QWidget*>()) {
            const bool takesInput = qobject_cast<const QLineEdit*>(input) || qobject_cast<const QComboBox*>(input)
                                    || qobject_cast<const QAbstractSpinBox*>(input)
                                    || qobject_cast<const QScrollBar*>(input);
            if (takesInput && IsPartOfAnotherControl(*input, opened))
                continue;
            if (takesInput) {
                EXPECT_NE(std::find(labelled.begin(), labelled.end(), input), labelled.end())
                    << "no label with a key: " << input->objectName().toStdString();
            }
        }
        opened.close();
        SettleEvents();
    }
}

// Tab goes through the running text's controls in reading order, the table bar too; a
// group of options is entered on its selected one, and the arrows move within it.
TEST_F(WindowKeys, TabGoesThroughTheRunningTextWindowInReadingOrder)
{
    start();
    QWidget& opened = open(window().Laufschrift);
    const auto control = [&opened](const char* name) { return opened.findChild<QWidget*>(QString::fromUtf8(name)); };
    const auto tabOrder = [&] {
        control("txtText")->setFocus(Qt::TabFocusReason);
        QStringList order;
        do {
            order << QApplication::focusWidget()->objectName();
            press(opened, Qt::Key_Tab);
        } while (QApplication::focusWidget() != control("txtText") && order.size() < 40);
        return order.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(tabOrder(), "txtText hscTabelle hscModule chkLeerspalte optFarbe(0) optArt(1) hscGeschwindigkeit "
                          "cmdZurueck cmdStart cmdVor txtName chkProgmem hscPunkt cmdHeader cmdBinaer cmdGif cmdPng "
                          "cmdFirmware cmdSchliessen");

    control("optArt(1)")->setFocus(Qt::TabFocusReason);
    press(opened, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), control("optArt(2)"));
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("optArt(2)"))->isChecked());
    EXPECT_NE(tabOrder().find("optFarbe(0) optArt(2) hscGeschwindigkeit"), std::string::npos);

    // The table bar by its access key, then moved by the arrow keys.
    press(opened, Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), control("hscTabelle"));
    press(opened, Qt::Key_Right);
    EXPECT_EQ(qobject_cast<QLabel*>(control("lblTabelle"))->text(), "B");
}

TEST_F(WindowKeys, TabGoesThroughTheImportWindowInReadingOrder)
{
    LUM& main = start();
    find<ScrollBar>("hscBereich").setValue(11);
    QWidget& opened = open(main.Import);
    QWidget* first = opened.findChild<QWidget*>(QStringLiteral("txtDatei"));
    first->setFocus(Qt::TabFocusReason);
    QStringList order;
    do {
        order << QApplication::focusWidget()->objectName();
        press(opened, Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && order.size() < 40);
    // The banks of an EPROM dump and "Importieren" wait for their format and a file; a
    // console font, the first format, reads neither a pixel size nor a brightness.
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
              "txtDatei cmdDurchsuchen cboFormat cboTabelle first last previewArea chkUnicode spnGrundlinie "
              "spnVersatz chkAbschneiden cmdAbbrechen");
}

} // namespace
} // namespace lum::test
