/*
 * Builds the two address lines of the EPROM window, each address in decimal and then in
 * hexadecimal.
 */
#include "eprom/address_text.hpp"

#include "common/eprom_bank.hpp"
#include "common/hex_text.hpp"
#include "common/number_text.hpp"

#include <cstdint>

namespace lum {
namespace {

std::string hex(int value) { return HexText(static_cast<std::uint32_t>(value)); }

} // namespace

std::string EpromRangeText(int bank)
{
    const int base = EpromBankBase(bank);
    // The end is inclusive, hence the - 1: bank 1 starts at 2048 and ends at 2048 + 2048 - 1 =
    // 4095.
    const int end = base + kBankSize - 1;
    return "  Adreßbereich: " + DecimalTextWithSignBlank(base) + " - " + DecimalTextWithSignBlank(end)
        + "   ( " + hex(base) + " - " + hex(end) + " HEX )";
}

std::string EpromAddressText(int bank, int record)
{
    const int address = EpromAddress(bank, record);
    return DecimalTextWithSignBlank(address) + "     ( " + hex(address) + " HEX)";
}

} // namespace lum
