#pragma once

#include "common/character_code.hpp"
#include "platform/control_array.hpp"
#include "shell/edit_history.hpp"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace lum {

class DisplayPanel;
class Label;
class MaskPanel;
class TableSelection;
class TextBox;

// The main window's menu "Bearbeiten": undo and redo over the EditHistory, copy and
// paste of one character through the clipboard, and the paste of a range. A copy is
// taken from and a paste goes to the mask while it or one of its buttons has the focus,
// the entry fields while one of them has it. The menu entries name the step and the
// place they work on; undo and redo are enabled only when there is something to do.
class EditCommands : public QObject {
public:
    struct Controls {
        QWidget& window;        // focus changes inside it count
        const QWidget& menuBar; // its focus is no control's
        QMenu& BEAR;
        QAction& RUECK;
        QAction& WIED;
        QAction& KOPI;
        QAction& EINF;
        QAction& BKOP;
        QAction& BEIN;
        std::vector<const QWidget*> maskParts; // the keyboard cursor and the mask's buttons
        const ControlArray<TextBox>& Text1;    // 4 ... 11
        Label& lblZC;
    };
    // The panels the commands work on.
    struct Panels {
        MaskPanel& mask;
        TableSelection& tables;
        DisplayPanel& display;
    };

    EditCommands(const Controls& controls, const Panels& panels);
    // The cursor still writes back and the controls still move the focus after the
    // commands are gone: neither reaches them any more.
    ~EditCommands() override;

    void RUECK_Click();
    void WIED_Click();
    void KOPI_Click();
    void EINF_Click();
    void BEIN_Click();

    // A mask operation is a step; it is named as the user knows it ("Inverse").
    void recordMask(std::string name, const MaskGrid& before, const MaskGrid& after);
    // What an edit of the workbook wrote is a step named by what it did ("Import").
    void recordStored(const std::string& what, const StoredChange& change);

protected:
    // Ctrl+V in an entry field takes a whole character into all eight.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool maskHasFocus() const;
    bool entriesHaveFocus() const;
    // The control with the focus, or while the menu bar has it, the control before.
    const QWidget* controlWithFocus() const;
    std::string currentCharacterName() const; // "Zeichen 65 (Tabelle K)"
    void showEditState();
    void showStoredChange(const StoredChange& change);
    void takeHistoryStep(bool back);
    // A built-in table takes no paste: says so and gives true.
    bool refusesPasteIntoTable() const;
    // As if typed: the codes are the record's pending edit, shown at once.
    void pasteIntoEntries(const CharacterCode& code);

    Controls controls_;
    Panels panels_;
    EditHistory history_;
    int editDepth_ = 0; // an edit handler waiting on a box takes no second one
    QMetaObject::Connection focusWatch_;
    QPointer<QWidget> lastControlFocus_;
};

} // namespace lum
