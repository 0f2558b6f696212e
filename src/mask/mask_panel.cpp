#include "mask/mask_panel.hpp"

#include "platform/command_button.hpp"
#include "platform/label.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/shape.hpp"

namespace lum {

namespace {

FillStyle StyleOf(bool lit) { return lit ? FillStyle::Solid : FillStyle::Transparent; }

} // namespace

MaskPanel::MaskPanel(const Controls& controls, ShownPicture shownPicture, HandOver handOver)
    : controls_(controls), shownPicture_(std::move(shownPicture)), handOver_(std::move(handOver))
{
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        connect(&controls_.lbl(dot), &Label::clicked, this, [this, dot] { lbl_Click(dot); });
    const auto onClick = [this](CommandButton& button, void (MaskPanel::*handler)()) {
        connect(&button, &CommandButton::Click, this, [this, handler] { (this->*handler)(); });
    };
    connect(&controls_.cmdBewegungL, &CommandButton::Click, this,
            [this] { cmdBewegungL_Click(0); });
    onClick(controls_.cmdBewegungR, &MaskPanel::cmdBewegungR_Click);
    onClick(controls_.cmdBewegungO, &MaskPanel::cmdBewegungO_Click);
    onClick(controls_.cmdBewegungU, &MaskPanel::cmdBewegungU_Click);
    onClick(controls_.cmdFüllen, &MaskPanel::cmdFüllen_Click);
    onClick(controls_.cmdInverse, &MaskPanel::cmdInverse_Click);
    onClick(controls_.cmdLeeren, &MaskPanel::cmdLeeren_Click);
    onClick(controls_.cmdÜbernehmen, &MaskPanel::cmdÜbernehmen_Click);
    onClick(controls_.cmdÜbergeben, &MaskPanel::cmdÜbergeben_Click);
}

void MaskPanel::showMaskDots()
{
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        controls_.shaANW(dot).setFillStyle(StyleOf(mask_.isLit(DotIndex{dot})));
}

void MaskPanel::showMaskCodes()
{
    for (int column = 0; column < 8; ++column)
        controls_.lblANW(column).setCaption(
            ToQString(mask_.codeTexts()[static_cast<std::size_t>(column)]));
}

// The end of every whole-grid operation.
void MaskPanel::showGridAndCodes()
{
    showMaskDots();
    Neuercode();
}

void MaskPanel::resetMaskCodes()
{
    mask_.resetCodeTexts();
    showMaskCodes();
}

// The circle is painted at once, before the codes under the mask change.
void MaskPanel::Anwahl(int n)
{
    const DotIndex dot{n};
    mask_.toggle(dot);
    Shape& circle = controls_.shaANW(n);
    circle.setFillStyle(StyleOf(mask_.isLit(dot)));
    circle.refresh();
}

void MaskPanel::Neuercode()
{
    mask_.newCode();
    showMaskCodes();
}

void MaskPanel::lbl_Click(int NN)
{
    Anwahl(NN);
    Neuercode();
}

// The whole-grid operations repaint nothing themselves: the mask shows its new state
// when the handler has returned.
void MaskPanel::cmdBewegungL_Click(int /*Index*/)
{
    mask_.moveLeft();
    showGridAndCodes();
}

void MaskPanel::cmdBewegungR_Click()
{
    mask_.moveRight();
    showGridAndCodes();
}

void MaskPanel::cmdBewegungO_Click()
{
    mask_.moveUp();
    showGridAndCodes();
}

void MaskPanel::cmdBewegungU_Click()
{
    mask_.moveDown();
    showGridAndCodes();
}

void MaskPanel::cmdFüllen_Click()
{
    mask_.fill();
    showGridAndCodes();
}

void MaskPanel::cmdInverse_Click()
{
    mask_.invert();
    showGridAndCodes();
}

void MaskPanel::cmdLeeren_Click()
{
    mask_.clear();
    showGridAndCodes();
}

// Only the dots are copied: the mask keeps its own colour. The picture is the one the
// LEDs show, not what has been typed since.
void MaskPanel::cmdÜbernehmen_Click()
{
    mask_.takeOver(shownPicture_());
    showGridAndCodes();
}

// The codes are made first, so that they are the grid's even after a table change has
// set the labels to "00". They reach the workbook when the cursor leaves the record.
void MaskPanel::cmdÜbergeben_Click()
{
    Neuercode();
    handOver_(mask_.codeTexts());
}

} // namespace lum
