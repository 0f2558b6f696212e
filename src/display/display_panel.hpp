#pragma once

#include "display/display_grid.hpp"
#include "platform/control_array.hpp"

#include <QObject>

#include <array>
#include <functional>
#include <string>

namespace lum {

class Label;
class Shape;

// The display panel "Anzeige" of the main window: the 64 LEDs show the character that
// the entry fields hold, and the character number stands in decimal and hex beside it.
class DisplayPanel : public QObject {
public:
    struct Controls {
        Label& lblZC;
        Label& lblZCHEX;
        const ControlArray<Shape>& Shape1;
    };
    // The eight entry fields' texts as they stand, unsaved edits included.
    using EntryTexts = std::function<std::array<std::string, 8>()>;

    DisplayPanel(const Controls& controls, EntryTexts entryTexts);

    void Anzeige();
    void lblZC_Change();

    // The LEDs as Anzeige last lit them.
    const DisplayGrid& leds() const { return leds_; }

private:
    Controls controls_;
    EntryTexts entryTexts_;
    DisplayGrid leds_;
};

} // namespace lum
