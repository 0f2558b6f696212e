#include "display/display_panel.hpp"

#include "platform/label.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/shape.hpp"

namespace lum {

DisplayPanel::DisplayPanel(const Controls& controls, EntryTexts entryTexts)
    : controls_(controls), entryTexts_(std::move(entryTexts))
{
    connect(&controls_.lblZC, &Label::changed, this, [this] { lblZC_Change(); });
}

// No repaint is asked for: the panel shows the new picture at the window's next repaint.
void DisplayPanel::Anzeige()
{
    controls_.lblZCHEX.setCaption(ToQString(CharacterNumberHexCaption(ToStdString(controls_.lblZC.caption()))));
    leds_ = DisplayGridFromColumnTexts(entryTexts_());
    for (int dot = 0; dot < DotIndex::kCount; ++dot)
        controls_.Shape1(dot).setFillStyle(leds_.isLit(DotIndex{dot}) ? FillStyle::Solid : FillStyle::Transparent);
}

// Every record with another character number redraws the panel.
void DisplayPanel::lblZC_Change() { Anzeige(); }

} // namespace lum
