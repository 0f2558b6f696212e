/*
 * Turns text from the window into what the panel shows: eight column texts into a grid of lit
 * dots, and a decimal character number into its hex caption. The two conversions share no state,
 * and neither touches a control.
 */
#include "display/display_grid.hpp"

#include "common/hex_text.hpp"
#include "common/number_text.hpp"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lum {
namespace {

// Nearest whole number, halves to the even neighbour, whatever mode the caller left set.
double RoundHalfEven(double value)
{
    // nearbyint follows the thread's current rounding mode, so it is set for this one call and
    // then put back: 2.5 gives 2, 3.5 gives 4.
    const int previousMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previousMode);
    return rounded;
}

std::int32_t toInt32Clamped(double value)
{
    // NaN would fail both range tests below, and casting it or an out-of-range double to an
    // integer is undefined, so these cases return before the cast.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

DisplayGrid DisplayGridFromColumnTexts(const std::array<std::string, 8>& columnTexts)
{
    DisplayGrid grid;
    for (int column = 0; column < 8; ++column) {
        std::int32_t value = HexTextValue(columnTexts[static_cast<std::size_t>(column)]);
        for (int row = 7; row >= 0; --row) {
            const std::int32_t weight = std::int32_t{1} << row;
            // For 161, row 7 takes 128 and leaves 33, row 5 leaves 1 and row 0 leaves 0. For 300
            // every row is lit and 45 is left unused.
            if (value >= weight) {
                grid.setLit(DotIndex::at(column, row), true);
                value -= weight;
            }
        }
    }
    return grid;
}

std::string CharacterNumberHexCaption(std::string_view characterNumberText)
{
    const std::int32_t number = toInt32Clamped(RoundHalfEven(DecimalTextValue(characterNumberText)));
    std::string caption;
    if (number >= std::numeric_limits<std::int16_t>::min() && number < 0)
        caption = HexText(static_cast<std::uint16_t>(number));
    else
        caption = HexText(static_cast<std::uint32_t>(number));
    if (caption.size() < 2)
        caption.insert(caption.begin(), '0');
    return caption;
}

} // namespace lum
