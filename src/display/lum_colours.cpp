// Choosing the colour of the lit LEDs and, independently, of the set mask dots. A
// colour change touches no dot's state; lit dots show the new colour at the next paint.
#include "shell/main_window.hpp"

#include "common/colors.hpp"
#include "platform/option_button.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/shape.hpp"

namespace lum {

namespace {

void Recolour(const ControlArray<Shape>& dots, QBColor color)
{
    for (Shape& dot : dots)
        dot.setFillColor(ToQColor(color));
}

} // namespace

void LUM::connectColourHandlers()
{
    const auto onClick = [this](OptionButton* option, void (LUM::*handler)()) {
        connect(option, &OptionButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(Option1, &LUM::Option1_Click);
    onClick(Option2, &LUM::Option2_Click);
    onClick(Option3, &LUM::Option3_Click);
    onClick(Option4, &LUM::Option4_Click);
    onClick(Option5, &LUM::Option5_Click);
    onClick(Option6, &LUM::Option6_Click);
    onClick(Option7, &LUM::Option7_Click);
}

void LUM::Option1_Click() { Recolour(Shape1, QBColor::LightRed); }
void LUM::Option2_Click() { Recolour(Shape1, QBColor::LightGreen); }
void LUM::Option3_Click() { Recolour(Shape1, QBColor::Yellow); }

void LUM::Option4_Click() { Recolour(shaANW, QBColor::LightRed); }
void LUM::Option5_Click() { Recolour(shaANW, QBColor::LightGreen); }
void LUM::Option6_Click() { Recolour(shaANW, QBColor::Yellow); }
void LUM::Option7_Click() { Recolour(shaANW, QBColor::LightBlue); }

} // namespace lum
