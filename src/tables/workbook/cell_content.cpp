/*
 * Turns a double into a number cell's decimal text, from which the value can be read back exactly.
 */
#include "tables/workbook/cell_content.hpp"

#include <charconv>
#include <cmath>

namespace lum {

CellContent CellContent::numberCell(double value)
{
    // 100000 would print as 1e+05 from the double overload, so whole numbers go through long long.
    char buffer[64];
    std::to_chars_result result{buffer, {}};
    if (value == 0) // also -0
        *result.ptr++ = '0';
    else if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest exact form
    return {Kind::Number, std::string(buffer, result.ptr)};
}

} // namespace lum
