#pragma once

#include "platform/control_array.hpp"

#include <QObject>

namespace lum {

class OptionButton;
class Shape;

// The colour of the lit LEDs and, independently, of the set mask dots. A colour change
// touches no dot's state; lit dots show the new colour at the next paint.
class ColourChoice : public QObject {
public:
    struct Controls {
        const ControlArray<Shape>& Shape1; // the LEDs
        const ControlArray<Shape>& shaANW; // the mask dots
        OptionButton& Option1;
        OptionButton& Option2;
        OptionButton& Option3;
        OptionButton& Option4;
        OptionButton& Option5;
        OptionButton& Option6;
        OptionButton& Option7;
    };

    explicit ColourChoice(const Controls& controls);

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void Option7_Click();

private:
    Controls controls_;
};

} // namespace lum
