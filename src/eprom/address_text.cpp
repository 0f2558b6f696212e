/*
 * Builds the address texts of the EPROM window, each giving the same address in decimal and in
 * hex.
 */
#include "eprom/address_text.hpp"

#include "common/eprom_bank.hpp"
#include "common/hex_text.hpp"
#include "common/number_text.hpp"

#include <cstdint>

namespace lum {
namespace {

std::string HexOf(int value) { return HexText(static_cast<std::uint32_t>(value)); }

} // namespace

std::string EpromRangeText(int bank)
{
    const int base = EpromBankBase(bank);
    // The end is the bank's last byte, not the start of the next bank: for bank 1, 2048 + 2048 - 1
    // = 4095.
    const int end = base + kBankSize - 1;
    return "  Adreßbereich: " + DecimalTextWithSignBlank(base) + " - " + DecimalTextWithSignBlank(end) + "   ( "
           + HexOf(base) + " - " + HexOf(end) + " HEX )";
}

std::string EpromAddressText(int bank, int record)
{
    const int address = EpromAddress(bank, record);
    return DecimalTextWithSignBlank(address) + "     ( " + HexOf(address) + " HEX)";
}

} // namespace lum
