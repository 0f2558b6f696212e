#pragma once

#include "platform/control_array.hpp"
#include "tables/record_cursor.hpp"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lum {

class BoundControl;
class CommandButton;
class DataControl;
class Label;
class ScrollBar;
class TextBox;

// The main window's record cursor Data1 over the character workbook, the choice of one
// of the 26 tables with the scroll bar, and the check of the codes typed into a user
// table before the cursor leaves the record.
class TableSelection : public QObject {
public:
    struct Controls {
        ScrollBar& hscBereich;
        Label& lblCode;
        Label& lblBereich;
        Label& directEntry;                 // lblOption(5)
        const ControlArray<TextBox>& Text1; // 4 ... 11, bound to "00" ... "07"
        CommandButton& cmdÜbergeben;
        DataControl& Data1;
        Label& lblZC;                     // bound to "ZC"
        const ControlArray<Label>& lblSP; // bound to "00" ... "07"
    };
    // What a selection and a check do to the other panels.
    struct Effects {
        std::function<void()> resetMaskCodes;
        std::function<void()> Anzeige;
    };

    TableSelection(const Controls& controls, Effects effects);
    ~TableSelection() override;

    // Points Data1 at the workbook and opens it on "A$"; a failure is shown and leaves
    // the selection inert.
    void open(const std::string& workbookPath);
    // Closes Data1, which writes back what was typed; a failure is shown.
    void close();
    // The workbook cannot be reached: the arrows and the bar do nothing.
    void setUsable(bool usable);

    void hscBereich_Change();
    void lblCode_Change();
    void Data1_Validate(CursorAction& Action, bool& Save);

    // The table the cursor stands on; "A" until the first selection.
    int selectedTable() const { return selectedTable_; }

    // The pending edit of the current record is what its entry fields hold: the stored
    // codes, or what was typed or handed over since. It is stored when the cursor leaves
    // the record.
    std::array<std::string, 8> pendingCodes() const;
    // The codes become the pending edit, as if typed.
    void setPendingCodes(const std::array<std::string, 8>& codes);
    // The pending codes differ from the stored ones: storing them changes the record.
    bool pendingEditChangesRecord() const;
    // Stores a typed edit now, as leaving the record would.
    void storePendingEdit();
    // The current table is a user table, open for typing.
    bool takesEntries() const;

private:
    void bindData1();
    void restoreSelection(int tableNumber);

    Controls controls_;
    Effects effects_;
    // The bound controls outlive the cursor, which may still write them back as it goes.
    std::vector<std::unique_ptr<BoundControl>> bindings_;

public:
    // The record set of Data1: the current record of the selected table.
    RecordCursor Data1Cursor;

private:
    int selectedTable_ = 1;
};

} // namespace lum
