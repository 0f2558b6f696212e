#pragma once

// The controls of the main window, by area, named as the window's layout names them.
// Each area is made in its constructor at the places the layout gives; the window
// inherits all six, in this order, which is also the order of the Tab key.

#include "platform/control_array.hpp"

class QButtonGroup;
class QWidget;

namespace lum {

class CommandButton;
class DataControl;
class Frame;
class KeyArea;
class Label;
class Line;
class OptionButton;
class PictureBox;
class ScrollBar;
class Shape;
class TextBox;

// The display panel "Anzeige" and the mask panel "Masken-Code".
struct PanelControls {
    explicit PanelControls(QWidget& client);

    Label* lblANZRAH;
    ControlArray<Shape> Shape2; // frames: 0 of the display panel, 1 of the mask panel
    Line* Line1;
    ControlArray<Shape> Shape1; // the 64 LEDs, by DotIndex
    ControlArray<Label> lblSP;  // stored column codes of the current character
    Label* Label1;
    Line* Line2;
    ControlArray<Label> lbl;    // click squares lbl00 ... lbl63, by DotIndex
    ControlArray<Shape> shaANW; // the 64 mask dots, by DotIndex
    ControlArray<Label> lblANW; // column codes of the mask
};

struct ColourRowControls {
    explicit ColourRowControls(QWidget& client);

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
};

// The information row and the dividing lines.
struct InformationRowControls {
    explicit InformationRowControls(QWidget& client);

    ControlArray<Label> Label2;
    Label* lblZC;
    Label* lblZCHEX;
    Label* lblCode;
    Label* lblBereich;
    Line* Line6;
    Line* Line7;
    Line* Line8;
};

// Lower left: direct entry and table selection.
struct EntryAndSelectionControls {
    explicit EntryAndSelectionControls(QWidget& client);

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
};

// Lower right: mask tools and timed run.
struct ToolsAndRunControls {
    explicit ToolsAndRunControls(QWidget& client);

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
};

// The keyboard's way onto the mask, made last so that it comes last in the Tab order and
// the window still opens with the focus where it had it before.
struct MaskKeyControls {
    explicit MaskKeyControls(QWidget& client);

    KeyArea* kbdMaske; // the cursor over the mask's dots
};

} // namespace lum
