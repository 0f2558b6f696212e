// Exchanging the mask with the character on show: taking the LEDs' picture into the
// mask, and handing the mask's codes to the entry fields of the current record.
#include "shell/main_window.hpp"

#include "platform/label.hpp"
#include "platform/text_box.hpp"

namespace lum {

// Only the dots are copied: the mask keeps its own colour. The picture is the one the
// LEDs show, not what has been typed since.
void LUM::cmdÜbernehmen_Click()
{
    mask_.takeOver(leds_);
    showMaskDots();
    Neuercode();
}

// The codes are made first, so that they are the grid's even after a table change has
// set the labels to "00". They reach the workbook when the cursor leaves the record.
void LUM::cmdÜbergeben_Click()
{
    Neuercode();
    for (int column = 0; column < 8; ++column)
        Text1(4 + column).setText(lblANW(column).caption());
    Anzeige();
}

} // namespace lum
