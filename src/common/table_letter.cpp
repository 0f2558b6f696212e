#include "common/table_letter.hpp"

#include <stdexcept>

namespace lum {

char TableLetter(int tableNumber)
{
    if (tableNumber < 1 || tableNumber > kTableCount)
        throw std::out_of_range("table number outside 1 ... 26");
    // '@' comes just before 'A' in ASCII, so 1 gives 'A' and 26 gives 'Z'.
    return static_cast<char>('@' + tableNumber);
}

std::string TableSheetName(int tableNumber) { return std::string(1, TableLetter(tableNumber)) + "$"; }

} // namespace lum
