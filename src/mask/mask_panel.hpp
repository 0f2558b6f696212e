#pragma once

#include "mask/mask_grid.hpp"
#include "platform/control_array.hpp"

#include <QObject>

#include <array>
#include <functional>
#include <string>

namespace lum {

class CommandButton;
class Label;
class Shape;

// The mask panel "Masken-Code": the 64 click squares, the seven buttons that change the
// whole grid, and the exchange with the character on show. The MaskGrid holds the dots
// and the shown codes; the circles shaANW and the labels lblANW only show them.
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
    };
    // What the display panel's LEDs show, for taking it over.
    using ShownPicture = std::function<DotGrid()>;
    // Puts the mask's eight codes into the entry fields of the current record and shows
    // them on the display.
    using HandOver = std::function<void(const std::array<std::string, 8>& codes)>;

    MaskPanel(const Controls& controls, ShownPicture shownPicture, HandOver handOver);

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

private:
    void showMaskDots();
    void showMaskCodes();
    void showGridAndCodes();

    Controls controls_;
    ShownPicture shownPicture_;
    HandOver handOver_;
    MaskGrid mask_;
};

} // namespace lum
