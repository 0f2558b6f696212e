#pragma once

#include "common/table_letter.hpp"

namespace lum {

// An image is made of banks of 2048 bytes; each bank holds one whole table of 256
// characters at 8 bytes each. All addresses fit a 16-bit signed integer (at most 32767).
inline constexpr int kMaxBankCount = 16;
inline constexpr int kFieldsPerRecord = 8;
inline constexpr int kBankSize = kCharactersPerTable * kFieldsPerRecord;

// First EPROM address of bank b.
constexpr int EpromBankBase(int bank) { return bank * kBankSize; }

// The EPROM address (and image offset) of field f of record r in bank b.
constexpr int EpromAddress(int bank, int record, int field = 0)
{
    return EpromBankBase(bank) + kFieldsPerRecord * record + field;
}

// Where an EPROM address lies: the inverse of EpromAddress.
struct EpromPlace {
    int bank;
    int record;
    int field;
};

constexpr EpromPlace EpromPlaceOf(int address)
{
    return {address / kBankSize, address % kBankSize / kFieldsPerRecord, address % kFieldsPerRecord};
}

} // namespace lum
