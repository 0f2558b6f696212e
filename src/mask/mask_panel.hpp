#pragma once

#include "mask/mask_grid.hpp"
#include "platform/control_array.hpp"

#include <QObject>

#include <array>
#include <functional>
#include <string>

namespace lum {

class CommandButton;
class KeyArea;
class Label;
class Shape;

// The mask panel "Masken-Code": the 64 click squares, the seven buttons that change the
// whole grid, and the exchange with the character on show. The MaskGrid holds the dots
// and the shown codes; the circles shaANW and the labels lblANW only show them. On the
// keyboard, a cursor over the dots moves with the arrow keys and Space switches the dot
// under it, as a click does. Every operation that changes the mask is told as a step,
// with the mask before and after, so that it can be taken back.
class MaskPanel : public QObject {
public:
    struct Controls {
        const ControlArray<Label>& lbl;    // click squares, by DotIndex
        const ControlArray<Shape>& shaANW; // dots, by DotIndex
        const ControlArray<Label>& lblANW; // column codes
        CommandButton& cmdBewegungL;
        CommandButton& cmdBewegungR;
        CommandButton& cmdBewegungO;
        CommandButton& cmdBewegungU;
        CommandButton& cmdFüllen;
        CommandButton& cmdInverse;
        CommandButton& cmdLeeren;
        CommandButton& cmdÜbernehmen;
        CommandButton& cmdÜbergeben;
        KeyArea& kbdMaske; // the keyboard's way onto the dots
    };
    // What the display panel's LEDs show, for taking it over.
    using ShownPicture = std::function<DotGrid()>;
    // Puts the mask's eight codes into the entry fields of the current record and shows
    // them on the display.
    using HandOver = std::function<void(const std::array<std::string, 8>& codes)>;
    // An operation changed the mask; it is named as the user knows it ("Inverse").
    using StepDone = std::function<void(std::string name, const MaskGrid& before, const MaskGrid& after)>;

    MaskPanel(const Controls& controls, ShownPicture shownPicture, HandOver handOver, StepDone stepDone);

    void Anwahl(int n);
    void Neuercode();
    void lbl_Click(int NN); // lbl00_Click ... lbl63_Click: each passes its own number
    void cmdBewegungL_Click(int Index);
    void cmdBewegungR_Click();
    void cmdBewegungO_Click();
    void cmdBewegungU_Click();
    void cmdFüllen_Click();
    void cmdInverse_Click();
    void cmdLeeren_Click();
    void cmdÜbernehmen_Click();
    void cmdÜbergeben_Click();

    // A table change: the mask's codes read "00" until the next mask operation.
    void resetMaskCodes();

    const MaskGrid& grid() const { return mask_; }
    // Shows a mask that was there before (undo, redo); no step of its own.
    void restore(const MaskGrid& grid);
    // A character from the clipboard becomes the mask, codes and all: the step "Einfügen".
    void paste(const CharacterCode& code);

    // Arrow keys move the cursor (it stops at the edges), Space switches the dot under it.
    // False for any other key.
    bool keyPressed(int key);

private:
    void showMaskDots();
    void showMaskCodes();
    void showGridAndCodes();
    void moveCursorTo(DotIndex dot);
    void moveCursor(int columns, int rows);
    void wholeGridStep(const char* name, void (MaskGrid::*operation)());

    Controls controls_;
    ShownPicture shownPicture_;
    HandOver handOver_;
    StepDone stepDone_;
    MaskGrid mask_;
    DotIndex cursor_ = DotIndex::at(0, 7); // top left, where reading starts
};

} // namespace lum
