// Drawing on the mask of the main window: the 64 click squares and the seven buttons
// that change the whole grid. The MaskGrid holds the dots and the shown codes; the
// circles shaANW and the labels lblANW only show them.
#include "shell/main_window.hpp"

#include "platform/command_button.hpp"
#include "platform/label.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/shape.hpp"

namespace lum {

namespace {

FillStyle StyleOf(bool lit) { return lit ? FillStyle::Solid : FillStyle::Transparent; }

} // namespace

void LUM::connectMaskHandlers()
{
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        connect(&lbl(dot), &Label::clicked, this, [this, dot] { lbl_Click(dot); });
    connect(&cmdBewegungL(0), &CommandButton::Click, this, [this] { cmdBewegungL_Click(0); });
    connect(cmdBewegungR, &CommandButton::Click, this, [this] { cmdBewegungR_Click(); });
    connect(cmdBewegungO, &CommandButton::Click, this, [this] { cmdBewegungO_Click(); });
    connect(cmdBewegungU, &CommandButton::Click, this, [this] { cmdBewegungU_Click(); });
    connect(cmdFüllen, &CommandButton::Click, this, [this] { cmdFüllen_Click(); });
    connect(cmdInverse, &CommandButton::Click, this, [this] { cmdInverse_Click(); });
    connect(cmdLeeren, &CommandButton::Click, this, [this] { cmdLeeren_Click(); });
    connect(cmdÜbernehmen, &CommandButton::Click, this, [this] { cmdÜbernehmen_Click(); });
    connect(cmdÜbergeben, &CommandButton::Click, this, [this] { cmdÜbergeben_Click(); });
}

void LUM::showMaskDots()
{
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        shaANW(dot).setFillStyle(StyleOf(mask_.isLit(DotIndex{dot})));
}

void LUM::showMaskCodes()
{
    for (int column = 0; column < 8; ++column)
        lblANW(column).setCaption(
            ToQString(mask_.codeTexts()[static_cast<std::size_t>(column)]));
}

void LUM::resetMaskCodes()
{
    mask_.resetCodeTexts();
    showMaskCodes();
}

// The circle is painted at once, before the codes under the mask change.
void LUM::Anwahl(int n)
{
    const DotIndex dot{n};
    mask_.toggle(dot);
    shaANW(n).setFillStyle(StyleOf(mask_.isLit(dot)));
    shaANW(n).refresh();
}

void LUM::Neuercode()
{
    mask_.newCode();
    showMaskCodes();
}

void LUM::lbl_Click(int NN)
{
    Anwahl(NN);
    Neuercode();
}

// The whole-grid operations repaint nothing themselves: the mask shows its new state
// when the handler has returned.
void LUM::cmdBewegungL_Click(int /*Index*/)
{
    mask_.moveLeft();
    showMaskDots();
    Neuercode();
}

void LUM::cmdBewegungR_Click()
{
    mask_.moveRight();
    showMaskDots();
    Neuercode();
}

void LUM::cmdBewegungO_Click()
{
    mask_.moveUp();
    showMaskDots();
    Neuercode();
}

void LUM::cmdBewegungU_Click()
{
    mask_.moveDown();
    showMaskDots();
    Neuercode();
}

void LUM::cmdFüllen_Click()
{
    mask_.fill();
    showMaskDots();
    Neuercode();
}

void LUM::cmdInverse_Click()
{
    mask_.invert();
    showMaskDots();
    Neuercode();
}

void LUM::cmdLeeren_Click()
{
    mask_.clear();
    showMaskDots();
    Neuercode();
}

} // namespace lum
