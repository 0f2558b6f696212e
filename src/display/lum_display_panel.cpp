// Drawing the current character on the display panel of the main window.
#include "shell/main_window.hpp"

#include "display/display_grid.hpp"
#include "platform/label.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"

#include <array>
#include <string>

namespace lum {

// Reads the entry fields as they stand, unsaved edits included. No repaint is asked
// for: the panel shows the new picture at the window's next repaint.
void LUM::Anzeige()
{
    lblZCHEX->setCaption(ToQString(CharacterNumberHexCaption(ToStdString(lblZC->caption()))));

    std::array<std::string, 8> columnTexts;
    for (std::size_t column = 0; column < columnTexts.size(); ++column)
        columnTexts[column] = ToStdString(Text1(4 + static_cast<int>(column)).text());
    const DisplayGrid grid = DisplayGridFromColumnTexts(columnTexts);
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        Shape1(dot).setFillStyle(grid.isLit(DotIndex{dot}) ? FillStyle::Solid
                                                           : FillStyle::Transparent);
}

// Every record with another character number redraws the panel.
void LUM::lblZC_Change() { Anzeige(); }

} // namespace lum
