/*
 * Runs an AVR program in simavr and passes what it sends to a simulated MAX7219 chain. Callbacks
 * do the work: each SPI byte is shifted into the chain, and each change of the LOAD pin is handed
 * on with the simulated time. The main loop only advances the controller and watches for an end.
 */
#include "simulated_firmware.hpp"

#include <avr_ioport.h>
#include <avr_spi.h>
#include <sim_avr.h>
#include <sim_elf.h>

#include <memory>
#include <stdexcept>

namespace lum::test {
namespace {

struct Wires {
    avr_t* avr;
    Max7219Chain* chain;
};

// Whole nanoseconds, rounded down: one cycle at 16 MHz is 62.5 and gives 62. The product fits 64
// bits for about 18.4 billion cycles, some 19 minutes at that clock.
std::uint64_t Nanoseconds(const avr_t* avr)
{
    return static_cast<std::uint64_t>(avr->cycle) * 1000000000ULL / avr->frequency;
}

void OnSpiByte(avr_irq_t*, std::uint32_t value, void* param)
{
    auto* wires = static_cast<Wires*>(param);
    wires->chain->shiftIn(static_cast<std::uint8_t>(value));
}

void OnLoad(avr_irq_t*, std::uint32_t value, void* param)
{
    auto* wires = static_cast<Wires*>(param);
    wires->chain->setLoad(value != 0, Nanoseconds(wires->avr));
}

// simavr's ioctl macros mix char and int; their values are what they are.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
avr_irq_t* SpiOutput(avr_t* avr) { return avr_io_getirq(avr, AVR_IOCTL_SPI_GETIRQ(0), SPI_IRQ_OUTPUT); }
avr_irq_t* PortPin(avr_t* avr, char port, int bit) { return avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), bit); }
#pragma GCC diagnostic pop

} // namespace

void RunOnSimulator(const std::filesystem::path& elf, const SimulatedBoard& board, Max7219Chain& chain,
                    std::size_t latches, std::uint64_t simulatedMilliseconds)
{
    elf_firmware_t firmware{};
    if (elf_read_firmware(elf.c_str(), &firmware) != 0)
        throw std::runtime_error("simavr cannot read " + elf.string());
    const std::unique_ptr<avr_t, void (*)(avr_t*)> avr(avr_make_mcu_by_name(board.controller.c_str()),
                                                       [](avr_t* a) { avr_terminate(a); });
    if (!avr)
        throw std::runtime_error("simavr knows no " + board.controller);
    avr_init(avr.get());
    avr->log = LOG_ERROR;
    avr->frequency = board.clockHz;
    avr_load_firmware(avr.get(), &firmware);
    // Set again because loading takes over the frequency a firmware file may carry.
    avr->frequency = board.clockHz;
    // simavr passes a sleeping controller's time in real time; the simulated time alone counts.
    avr->sleep = [](avr_t*, avr_cycle_count_t) {};

    Wires wires{avr.get(), &chain};
    avr_irq_register_notify(SpiOutput(avr.get()), OnSpiByte, &wires);
    avr_irq_register_notify(PortPin(avr.get(), board.csPort, board.csBit), OnLoad, &wires);

    // At 16 MHz a millisecond is 16000 cycles, so 10 ms end at cycle 160000.
    const std::uint64_t end = simulatedMilliseconds * (board.clockHz / 1000);
    while (avr->cycle < end && chain.latches().size() < latches) {
        const int state = avr_run(avr.get());
        if (state == cpu_Crashed)
            throw std::runtime_error("the simulated controller crashed");
        // A finished program is no error; the caller sees from the latches how far it came.
        if (state == cpu_Done)
            break;
    }
}

} // namespace lum::test
