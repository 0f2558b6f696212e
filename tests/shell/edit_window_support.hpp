#pragma once

// Editing the main window from the keyboard and the menu "Bearbeiten".

#include "mask/mask_window_support.hpp"
#include "platform/key_area.hpp"
#include "platform/scroll_bar.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <gmock/gmock.h>

namespace lum::test {

class EditWindowTest : public MaskWindowTest {
protected:
    KeyArea& maskKeys() const { return find<KeyArea>("kbdMaske"); }

    // A key as the user presses it: to the control with the focus, shortcuts first.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        activate();
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            throw std::logic_error("no control has the focus");
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }

    // Keys and shortcuts go to the active window only.
    void activate() const
    {
        if (QApplication::activeWindow() == &window())
            return;
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window()))
            throw std::runtime_error("the main window does not become active");
    }

    void focusMask() const
    {
        activate();
        maskKeys().setFocus(Qt::TabFocusReason);
    }

    // A control of the window away from the mask and the entry fields.
    void focusElsewhere() const
    {
        activate();
        find<QWidget>("Option1").setFocus(Qt::TabFocusReason);
    }

    void chooseTable(int table) const { find<ScrollBar>("hscBereich").setValue(table); }

    void goToRecord(int record) const
    {
        click(DataArrow::First);
        for (int step = 0; step < record; ++step)
            click(DataArrow::Next);
    }

    // The menu entry as the menu shows it, key included ("Rückgängig: Inverse\tStrg+Z").
    std::string menuText(QAction* action) const
    {
        emit window().BEAR->aboutToShow();
        return action->text().remove(QLatin1Char('&')).toStdString();
    }

    static void setClipboard(const std::string& text)
    {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

    std::array<std::string, 8> storedCodes(const QJsonArray& sheets, const std::string& sheet, int record) const
    {
        std::array<std::string, 8> codes;
        for (int column = 0; column < 8; ++column)
            codes[static_cast<std::size_t>(column)] = CodeIn(sheets, sheet, record, column);
        return codes;
    }
};

} // namespace lum::test
