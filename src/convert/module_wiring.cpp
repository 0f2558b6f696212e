/*
 * Maps register bits of a wired MAX7219 module to visible dots and chain positions to places on
 * the strip, and translates the wiring enums to and from their option names. The functions depend
 * only on their arguments.
 */
#include "convert/module_wiring.hpp"

namespace lum {

ModuleDot DotOfDigitBit(const ModuleWiring& wiring, int digit, int bit)
{
    ModuleDot dot;
    if (wiring.lines == DigitLines::Columns) {
        dot = {digit, 7 - bit};
    } else {
        dot = {7 - bit, digit};
    }
    // Mirroring acts on the visible axes, whichever way the lines run. With Columns, digit 2 and
    // bit 0 give column 2, row 7; mirrored top to bottom, row 0.
    if (wiring.mirroredLeftRight)
        dot.column = 7 - dot.column;
    if (wiring.mirroredTopBottom)
        dot.row = 7 - dot.row;
    return dot;
}

int StripPlaceOf(const ModuleWiring& wiring, int chainPosition, int modules)
{
    // In a chain of 4 starting at the right, position 0 stands at place 3.
    return wiring.chainStart == ChainStart::Left ? chainPosition : modules - 1 - chainPosition;
}

std::optional<DigitLines> DigitLinesNamed(std::string_view name)
{
    if (name == "spalten")
        return DigitLines::Columns;
    if (name == "zeilen")
        return DigitLines::Rows;
    return std::nullopt;
}

std::optional<ChainStart> ChainStartNamed(std::string_view name)
{
    if (name == "links")
        return ChainStart::Left;
    if (name == "rechts")
        return ChainStart::Right;
    return std::nullopt;
}

std::string_view NameOf(DigitLines lines) { return lines == DigitLines::Columns ? "spalten" : "zeilen"; }

std::string_view NameOf(ChainStart start) { return start == ChainStart::Left ? "links" : "rechts"; }

} // namespace lum
