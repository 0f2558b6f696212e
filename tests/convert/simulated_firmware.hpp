#pragma once

#include "max7219_chain.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace lum::test {

struct SimulatedBoard {
    std::string controller = "atmega328p";
    std::uint32_t clockHz = 16000000;
    char csPort = 'B';
    int csBit = 2;
};

// Runs the firmware in simavr with `chain` on its hardware SPI and LOAD/CS pin until the
// chain has latched `latches` times or `simulatedMilliseconds` have passed. Throws
// std::runtime_error when simavr cannot load the file or the controller crashes.
void RunOnSimulator(const std::filesystem::path& elf, const SimulatedBoard& board, Max7219Chain& chain,
                    std::size_t latches, std::uint64_t simulatedMilliseconds);

} // namespace lum::test
