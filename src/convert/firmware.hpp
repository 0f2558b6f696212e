#pragma once

#include "common/atomic_folder.hpp"
#include "convert/firmware_frames.hpp"
#include "convert/module_wiring.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

enum class FirmwareForm {
    ArduinoSketch, // NAME.ino and the data header, for the Arduino IDE and arduino-builder
    AvrC,          // main.c, the data header and a Makefile for avr-gcc and avrdude
};

// A controller the plain AVR program can be built for, with its hardware SPI pins.
struct AvrController {
    std::string_view name;  // as avr-gcc's -mmcu takes it
    std::string_view label; // as the maker reads it
    std::uint32_t flashBytes;
    std::uint32_t sketchFlashBytes; // less the Arduino boot loader
    char spiPort;
    int ssBit, mosiBit, sckBit;
};

std::span<const AvrController> AvrControllers();
const AvrController* AvrControllerNamed(std::string_view name);

struct FirmwareTarget {
    FirmwareForm form = FirmwareForm::ArduinoSketch;
    std::string name = "lum_module"; // a C identifier: the array, the sketch, the folder
    ModuleWiring wiring;
    std::string controller = "atmega328p";
    std::uint32_t clockHz = 16000000; // a multiple of 8 kHz: the timer counts whole milliseconds
};

// The flash the firmware takes at most besides its data, measured on the builds the tests
// make, with room to spare.
std::uint32_t FirmwareCodeAllowance(FirmwareForm form);

// The files of the firmware folder, which the caller writes as the folder `target.name`
// (a sketch must lie in a folder of its own name). Throws ConvertError for a name that is
// no C identifier, a controller or clock the program cannot use, a wiring out of range,
// and content that does not fit the controller's flash (naming the sizes): all before
// anything is written.
std::vector<FolderFile> MakeFirmware(const FirmwareFrames& frames, const FirmwareTarget& target);

} // namespace lum
