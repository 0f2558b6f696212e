#pragma once

#include "convert/module_wiring.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace lum::test {

// A chain of MAX7219 chips as the firmware drives them: each chip a 16-bit shift register
// whose bit shifted out (DOUT) goes into the next chip's DIN, and its registers, which take
// the word in the shift register when LOAD rises.
class Max7219Chain {
public:
    using Registers = std::array<std::uint8_t, 16>; // 0x01 ... 0x08 digits, 0x09 ... 0x0F control

    // One rise of LOAD: the word each chip took (index 0 = module 1, at the controller's
    // DIN) and every chip's registers after it.
    struct Latch {
        std::uint64_t nanoseconds = 0;
        std::vector<std::uint16_t> words;
        std::vector<Registers> registers;
    };

    explicit Max7219Chain(int modules);

    // A byte on DIN of module 1, most significant bit first.
    void shiftIn(std::uint8_t byte);
    // A change of the LOAD/CS line at the simulated time.
    void setLoad(bool high, std::uint64_t nanoseconds);

    const std::vector<Latch>& latches() const { return latches_; }

private:
    std::vector<std::uint16_t> shift_;
    std::vector<Registers> registers_;
    std::vector<Latch> latches_;
    bool load_ = true;
    bool wentLow_ = false;
};

// What a strip of such modules shows, as column bytes from the left (bit 0 the bottom dot),
// telling each lit dot's place from the wiring; a chip in shutdown or display test shows
// nothing or everything.
std::vector<std::uint8_t> ShownColumns(const std::vector<Max7219Chain::Registers>& chips, const ModuleWiring& wiring);

} // namespace lum::test
