/*
 * Connects seven option buttons to handlers that give a whole array of dots one fill colour. The
 * first three recolour Shape1 and the other four shaANW, so the two choices do not affect each
 * other. Each handler goes through Recolour, which sets the fill colour and leaves the fill style
 * alone.
 */
#include "display/colour_choice.hpp"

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

// The copied Controls still holds references, so the arrays and buttons have to outlive this
// object's use of them.
ColourChoice::ColourChoice(const Controls& controls) : controls_(controls)
{
    const auto onClick = [this](OptionButton& option, void (ColourChoice::*handler)()) {
        // The handler is captured by value because onClick has returned long before a click; this
        // as context ends the connection with the object.
        connect(&option, &OptionButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(controls_.Option1, &ColourChoice::Option1_Click);
    onClick(controls_.Option2, &ColourChoice::Option2_Click);
    onClick(controls_.Option3, &ColourChoice::Option3_Click);
    onClick(controls_.Option4, &ColourChoice::Option4_Click);
    onClick(controls_.Option5, &ColourChoice::Option5_Click);
    onClick(controls_.Option6, &ColourChoice::Option6_Click);
    onClick(controls_.Option7, &ColourChoice::Option7_Click);
}

void ColourChoice::Option1_Click() { Recolour(controls_.Shape1, QBColor::LightRed); }
void ColourChoice::Option2_Click() { Recolour(controls_.Shape1, QBColor::LightGreen); }
void ColourChoice::Option3_Click() { Recolour(controls_.Shape1, QBColor::Yellow); }

void ColourChoice::Option4_Click() { Recolour(controls_.shaANW, QBColor::LightRed); }
void ColourChoice::Option5_Click() { Recolour(controls_.shaANW, QBColor::LightGreen); }
void ColourChoice::Option6_Click() { Recolour(controls_.shaANW, QBColor::Yellow); }
void ColourChoice::Option7_Click() { Recolour(controls_.shaANW, QBColor::LightBlue); }

} // namespace lum
