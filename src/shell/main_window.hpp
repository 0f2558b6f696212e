#pragma once

#include "platform/control_array.hpp"
#include "platform/form.hpp"
#include "tables/record_cursor.hpp"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QMenu;

namespace lum {

class BoundControl;
class CommandButton;
class DataControl;
class Frame;
class Label;
class Line;
class LumError;
class OptionButton;
class PictureBox;
class ScrollBar;
class Shape;
class TextBox;

// The main window "Punktmatrixanzeige LUM": display panel, mask panel, the record cursor
// Data1 over the character workbook, and the menu. The class is declared here once; its
// handlers live with the subsystem they serve: display/ draws the panel, tables/ selects
// tables and checks entries, shell/ loads, lays out, opens windows and quits.
class LUM : public Form {
    Q_OBJECT
public:
    LUM();
    ~LUM() override;

    // Display panel "Anzeige".
    Label* lblANZRAH;
    ControlArray<Shape> Shape2; // frames: 0 of the display panel, 1 of the mask panel
    Line* Line1;
    ControlArray<Shape> Shape1; // the 64 LEDs, by DotIndex
    ControlArray<Label> lblSP;  // stored column codes of the current character

    // Mask panel "Masken-Code".
    Label* Label1;
    Line* Line2;
    ControlArray<Label> lbl;    // click squares lbl00 ... lbl63, by DotIndex
    ControlArray<Shape> shaANW; // the 64 mask dots, by DotIndex
    ControlArray<Label> lblANW; // column codes of the mask

    // Colour row.
    Frame* Frame1;
    QButtonGroup& windowOptions; // Option1 ... Option3 stand on the window itself
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    Frame* Frame2;
    OptionButton* Option4;
    OptionButton* Option5;
    OptionButton* Option6;
    OptionButton* Option7;

    // Information row and dividing lines.
    ControlArray<Label> Label2;
    Label* lblZC;
    Label* lblZCHEX;
    Label* lblCode;
    Label* lblBereich;
    Line* Line6;
    Line* Line7;
    Line* Line8;

    // Lower left: direct entry and table selection.
    ControlArray<TextBox> Text1; // 4 ... 11: columns 0 ... 7 of the current record
    ControlArray<Label> Label3;
    ControlArray<Label> lblOption; // only 5
    Line* Line3;
    Line* Line4;
    Line* Line5;
    ControlArray<Label> lblTabelle;
    DataControl* Data1;
    ScrollBar* hscBereich;
    PictureBox* Picture1;
    PictureBox* Picture2;

    // Lower right: mask tools and timed run.
    ControlArray<CommandButton> cmdBewegungL; // only 0
    CommandButton* cmdBewegungR;
    CommandButton* cmdBewegungO;
    CommandButton* cmdBewegungU;
    CommandButton* cmdFüllen;
    CommandButton* cmdInverse;
    CommandButton* cmdLeeren;
    CommandButton* cmdÜbernehmen;
    CommandButton* cmdÜbergeben;
    ControlArray<Label> Label4;
    ControlArray<TextBox> Text2;
    CommandButton* cmdZeichen;
    ScrollBar* HScroll1;
    CommandButton* cmdAblauf;

    // Menu bar.
    QMenu* DATE;
    QAction* SCHL;
    QMenu* Code;
    QAction* Eprom;
    QMenu* INFO;
    QAction* HILF;
    QAction* HARD;
    QAction* AUTO;

    std::string ProgramDirectory;

    // Display (display/).
    void Anzeige();
    void lblZC_Change();

    // Table selection and entry check (tables/).
    void hscBereich_Change();
    void lblCode_Change();
    void Data1_Validate(CursorAction& Action, bool& Save);

    // Menu (shell/).
    void SCHL_Click();
    void Eprom_Click();
    void HILF_Click();
    void HARD_Click();
    void AUTO_Click();

private:
    // The bound controls outlive the cursor, which may still write them back as it goes.
    std::vector<std::unique_ptr<BoundControl>> data1Bindings_;

public:
    // The record set of Data1: the current record of the selected table.
    RecordCursor Data1Cursor;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void stackPanels();
    void buildMenu();
    void bindData1();
    void connectHandlers();
    void openData1();
    void setData1Usable(bool usable);
    void restoreSelection(int tableNumber);

    // The table the cursor stands on; "A" until the first selection.
    int selectedTable_ = 1;
};

// Shows a failure of the workbook or the program's files in a German message box.
void ShowFileError(const LumError& error);

} // namespace lum
