#pragma once

#include <string>

namespace lum {

// The address range of bank b as the EPROM window shows it while the bank is written:
// "  Adreßbereich:  2048 -  4095   ( 800 - FFF HEX )".
std::string EpromRangeText(int bank);

// The EPROM address of record r of bank b: " 2072     ( 818 HEX)".
std::string EpromAddressText(int bank, int record);

} // namespace lum
