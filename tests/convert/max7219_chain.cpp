/*
 * Simulates the serial side of a MAX7219 chain and turns the chips' registers into the picture
 * they show. Bytes first move through the shift registers; a rise of LOAD then copies the words
 * into the registers and records a snapshot with its time. `ShownColumns` needs only such a set of
 * registers, so it can be applied to a recorded latch.
 */
#include "max7219_chain.hpp"

namespace lum::test {

Max7219Chain::Max7219Chain(int modules)
    : shift_(static_cast<std::size_t>(modules), 0), registers_(static_cast<std::size_t>(modules), Registers{})
{}

void Max7219Chain::shiftIn(std::uint8_t byte)
{
    for (int bit = 7; bit >= 0; --bit) {
        bool carry = (byte >> bit) & 1;
        // `carry` hands the bit pushed out of one chip to the next. After two bytes per module,
        // the first word sent sits in the last chip and the last word in module 1.
        for (std::uint16_t& word : shift_) {
            const bool out = (word & 0x8000) != 0;
            word = static_cast<std::uint16_t>((word << 1) | (carry ? 1 : 0));
            carry = out;
        }
    }
}

void Max7219Chain::setLoad(bool high, std::uint64_t nanoseconds)
{
    if (!high)
        wentLow_ = true;
    // A rise before the line was ever low is the pin being set up, not a latch.
    if (high && !load_ && wentLow_) {
        for (std::size_t chip = 0; chip < shift_.size(); ++chip) {
            // The top four bits are ignored: 0x0A0F writes 0x0F to register 0x0A.
            const int address = (shift_[chip] >> 8) & 0x0F;
            if (address != 0) // 0 is the no-op register
                registers_[chip][static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(shift_[chip]);
        }
        latches_.push_back({nanoseconds, shift_, registers_});
    }
    load_ = high;
}

std::vector<std::uint8_t> ShownColumns(const std::vector<Max7219Chain::Registers>& chips, const ModuleWiring& wiring)
{
    const int modules = static_cast<int>(chips.size());
    std::vector<std::uint8_t> columns(8 * chips.size(), 0);
    for (int chip = 0; chip < modules; ++chip) {
        const auto& registers = chips[static_cast<std::size_t>(chip)];
        const int place = StripPlaceOf(wiring, chip, modules);
        const bool on = registers[0x0C] & 1;
        const bool test = registers[0x0F] & 1;
        for (int digit = 0; digit < 8; ++digit)
            for (int bit = 0; bit < 8; ++bit) {
                const bool lit = test || (on && (registers[static_cast<std::size_t>(digit + 1)] >> bit & 1));
                if (!lit)
                    continue;
                const ModuleDot dot = DotOfDigitBit(wiring, digit, bit);
                // Row 0 is the top dot, bit 7; row 7 gives 0x80 >> 7 = 0x01.
                columns[static_cast<std::size_t>(8 * place + dot.column)] |= static_cast<std::uint8_t>(0x80 >> dot.row);
            }
    }
    return columns;
}

} // namespace lum::test
