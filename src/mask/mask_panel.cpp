#include "mask/mask_panel.hpp"

#include "platform/command_button.hpp"
#include "platform/key_area.hpp"
#include "platform/label.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/shape.hpp"

#include <algorithm>

namespace lum {

namespace {

FillStyle StyleOf(bool lit) { return lit ? FillStyle::Solid : FillStyle::Transparent; }

} // namespace

MaskPanel::MaskPanel(const Controls& controls, ShownPicture shownPicture, HandOver handOver, StepDone stepDone)
    : controls_(controls), shownPicture_(std::move(shownPicture)), handOver_(std::move(handOver)),
      stepDone_(std::move(stepDone))
{
    // The keyboard cursor follows the mouse, so that both can be used in turn, and a
    // click gives the mask the focus, so that copy and paste act on it.
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        connect(&controls_.lbl(dot), &Label::clicked, this, [this, dot] {
            controls_.kbdMaske.setFocus(Qt::MouseFocusReason);
            moveCursorTo(DotIndex{dot});
            lbl_Click(dot);
        });
    const auto onClick = [this](CommandButton& button, void (MaskPanel::*handler)()) {
        connect(&button, &CommandButton::Click, this, [this, handler] { (this->*handler)(); });
    };
    connect(&controls_.cmdBewegungL, &CommandButton::Click, this, [this] { cmdBewegungL_Click(0); });
    onClick(controls_.cmdBewegungR, &MaskPanel::cmdBewegungR_Click);
    onClick(controls_.cmdBewegungO, &MaskPanel::cmdBewegungO_Click);
    onClick(controls_.cmdBewegungU, &MaskPanel::cmdBewegungU_Click);
    onClick(controls_.cmdFüllen, &MaskPanel::cmdFüllen_Click);
    onClick(controls_.cmdInverse, &MaskPanel::cmdInverse_Click);
    onClick(controls_.cmdLeeren, &MaskPanel::cmdLeeren_Click);
    onClick(controls_.cmdÜbernehmen, &MaskPanel::cmdÜbernehmen_Click);
    onClick(controls_.cmdÜbergeben, &MaskPanel::cmdÜbergeben_Click);
    moveCursorTo(cursor_);
}

void MaskPanel::showMaskDots()
{
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        controls_.shaANW(dot).setFillStyle(StyleOf(mask_.isLit(DotIndex{dot})));
}

void MaskPanel::showMaskCodes()
{
    for (int column = 0; column < 8; ++column)
        controls_.lblANW(column).setCaption(ToQString(mask_.codeTexts()[static_cast<std::size_t>(column)]));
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
    const MaskGrid before = mask_;
    Anwahl(NN);
    Neuercode();
    stepDone_("Punkt", before, mask_);
}

// The whole-grid operations repaint nothing themselves: the mask shows its new state
// when the handler has returned.
void MaskPanel::wholeGridStep(const char* name, void (MaskGrid::*operation)())
{
    const MaskGrid before = mask_;
    (mask_.*operation)();
    showGridAndCodes();
    stepDone_(name, before, mask_);
}

void MaskPanel::cmdBewegungL_Click(int /*Index*/) { wholeGridStep("Links", &MaskGrid::moveLeft); }
void MaskPanel::cmdBewegungR_Click() { wholeGridStep("Rechts", &MaskGrid::moveRight); }
void MaskPanel::cmdBewegungO_Click() { wholeGridStep("Oben", &MaskGrid::moveUp); }
void MaskPanel::cmdBewegungU_Click() { wholeGridStep("Unten", &MaskGrid::moveDown); }
void MaskPanel::cmdFüllen_Click() { wholeGridStep("Füllen", &MaskGrid::fill); }
void MaskPanel::cmdInverse_Click() { wholeGridStep("Inverse", &MaskGrid::invert); }
void MaskPanel::cmdLeeren_Click() { wholeGridStep("Leeren", &MaskGrid::clear); }

// Only the dots are copied: the mask keeps its own colour. The picture is the one the
// LEDs show, not what has been typed since.
void MaskPanel::cmdÜbernehmen_Click()
{
    const MaskGrid before = mask_;
    mask_.takeOver(shownPicture_());
    showGridAndCodes();
    stepDone_("Übernehmen", before, mask_);
}

// The codes are made first, so that they are the grid's even after a table change has
// set the labels to "00". They reach the workbook when the cursor leaves the record.
void MaskPanel::cmdÜbergeben_Click()
{
    Neuercode();
    handOver_(mask_.codeTexts());
}

void MaskPanel::restore(const MaskGrid& grid)
{
    mask_ = grid;
    showMaskDots();
    showMaskCodes();
}

void MaskPanel::paste(const CharacterCode& code)
{
    const MaskGrid before = mask_;
    DotGrid picture;
    for (int dot = 0; dot < DotIndex::kCount; ++dot) {
        const DotIndex index{dot};
        const auto column = code[static_cast<std::size_t>(index.column())];
        picture.setLit(index, ((column >> index.row()) & 1u) != 0);
    }
    mask_.takeOver(picture);
    showGridAndCodes();
    stepDone_("Einfügen", before, mask_);
}

bool MaskPanel::keyPressed(int key)
{
    switch (key) {
    case Qt::Key_Left: moveCursor(-1, 0); return true;
    case Qt::Key_Right: moveCursor(1, 0); return true;
    case Qt::Key_Up: moveCursor(0, 1); return true;
    case Qt::Key_Down: moveCursor(0, -1); return true;
    case Qt::Key_Space: lbl_Click(cursor_.value); return true;
    default: return false;
    }
}

void MaskPanel::moveCursor(int columns, int rows)
{
    moveCursorTo(DotIndex::at(std::clamp(cursor_.column() + columns, 0, 7), std::clamp(cursor_.row() + rows, 0, 7)));
}

// The frame goes around the circle of the dot.
void MaskPanel::moveCursorTo(DotIndex dot)
{
    cursor_ = dot;
    KeyArea& area = controls_.kbdMaske;
    area.setMark(controls_.shaANW(dot.value).geometry().translated(-area.pos()));
}

} // namespace lum
