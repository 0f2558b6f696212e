/*
 * Checks a firmware order and builds its files in memory; nothing is written to disk here.
 * MakeFirmware runs the target, the frames and the fit through their checks in that order, because
 * the fit check looks up the controller without testing for null. Only then does it have the texts
 * generated: a data header for both forms, plus either the sketch or main.c and a Makefile.
 */
#include "convert/firmware.hpp"

#include "convert/c_identifier.hpp"
#include "convert/convert_error.hpp"
#include "convert/firmware_source.hpp"
#include "convert/running_text_export.hpp"

#include <algorithm>
#include <array>

namespace lum {
namespace {

// pgm_read_byte reaches the first 64 KiB; an array index of the generated code is 16 bits.
constexpr std::size_t kLongestStream = 32767;

// The values follow the order of AvrController's fields. The two flash sizes differ by the boot
// loader's share, 512 bytes for the ATmega328P; for the ATmega88 they are equal, so nothing is set
// aside there.
constexpr std::array kControllers = {
    AvrController{"atmega328p", "ATmega328P", 32768, 32256, 'B', 2, 3, 5},
    AvrController{"atmega168", "ATmega168", 16384, 14336, 'B', 2, 3, 5},
    AvrController{"atmega88", "ATmega88", 8192, 8192, 'B', 2, 3, 5},
    AvrController{"atmega32u4", "ATmega32U4", 32768, 28672, 'B', 0, 2, 1},
    AvrController{"atmega2560", "ATmega2560", 262144, 253952, 'B', 0, 2, 1},
};

void RequireTarget(const FirmwareTarget& target)
{
    if (!IsCIdentifier(target.name))
        throw ConvertError("Der Name „" + target.name
                           + "“ ist kein C-Bezeichner: nur Buchstaben, Ziffern und „_“, keine Ziffer vorn,"
                             " kein Schlüsselwort.");
    if (!AvrControllerNamed(target.controller))
        throw ConvertError("Den Controller „" + target.controller + "“ kennt LUM nicht.");
    // 16000000 / 8000 is exactly 2000 and passes; 11059200 / 8000 is 1382.4 and is refused.
    if (target.clockHz < 1000000 || target.clockHz > 32000000 || target.clockHz % 8000 != 0)
        throw ConvertError("Der Takt von " + std::to_string(target.clockHz)
                           + " Hz geht nicht: er muss zwischen 1 und 32 MHz liegen und ein Vielfaches von"
                             " 8 kHz sein, damit der Zeitgeber ganze Millisekunden zählt.");
    const ModuleWiring& wiring = target.wiring;
    // The lookup may be dereferenced because an unknown name has already thrown above. The clash
    // with the SPI lines concerns the plain AVR form alone, since a sketch has its CS in
    // `arduinoCsPin`.
    const AvrController& controller = *AvrControllerNamed(target.controller);
    if (target.form == FirmwareForm::AvrC && wiring.csPort == controller.spiPort
        && (wiring.csBit == controller.mosiBit || wiring.csBit == controller.sckBit))
        throw ConvertError("P" + std::string(1, wiring.csPort) + std::to_string(wiring.csBit) + " ist beim "
                           + std::string(controller.label)
                           + " eine Leitung der SPI (MOSI oder SCK) und kann nicht CS sein.");
    // From here on the ranges are checked whatever the form, so a bad `arduinoCsPin` stops an AVR
    // build too.
    if (wiring.intensity < 0 || wiring.intensity > kMaxIntensity)
        throw ConvertError("Die Helligkeit " + std::to_string(wiring.intensity) + " liegt nicht zwischen 0 und 15.");
    if (wiring.arduinoCsPin < 0 || wiring.arduinoCsPin > 69)
        throw ConvertError("Der CS-Pin " + std::to_string(wiring.arduinoCsPin) + " liegt nicht zwischen 0 und 69.");
    if (wiring.csPort < 'A' || wiring.csPort > 'L' || wiring.csBit < 0 || wiring.csBit > 7)
        throw ConvertError("Der CS-Anschluss muss ein Port A … L mit Bit 0 … 7 sein, etwa PB2.");
}

void RequireFrames(const FirmwareFrames& frames)
{
    // Frames out of shape are a caller's mistake, hence std::invalid_argument and not a message
    // for the user. The last step must start inside the stream: 4 steps of width 8 start the last
    // one at 24, so 25 bytes are the least. A `stepCount` of 0 is caught before 1 is taken from
    // it.
    if (frames.stream.empty() || frames.patternColumns == 0 || frames.patternColumns > frames.shownColumns()
        || frames.patternColumns > frames.stream.size() || frames.stepCount == 0
        || (frames.stepCount - 1) * frames.stepWidth >= frames.stream.size())
        throw std::invalid_argument("MakeFirmware: frames out of shape");
    // A single step has no change to time, so its duration is not looked at.
    if (frames.stepCount > 1)
        RequireStepMilliseconds(frames.stepMilliseconds);
}

// Refused before anything is written, with the sizes the maker can act on.
void RequireFit(const FirmwareFrames& frames, const FirmwareTarget& target)
{
    const AvrController& controller = *AvrControllerNamed(target.controller);
    const std::size_t data = frames.stream.size();
    const std::size_t code = FirmwareCodeAllowance(target.form);
    const std::size_t flash =
        target.form == FirmwareForm::ArduinoSketch ? controller.sketchFlashBytes : controller.flashBytes;
    // This limit holds however much flash there is; on the ATmega2560 it is the one that is met
    // first.
    if (data > kLongestStream)
        throw ConvertError("Die Daten der Firmware wären " + std::to_string(data) + " Bytes groß; mehr als "
                           + std::to_string(kLongestStream)
                           + " Bytes kann sie nicht lesen. Bitte einen kürzeren Text oder weniger Zeichen wählen.");
    // An exact fit passes. On the ATmega88 a sketch has 8192 - 2048 = 6144 bytes left for data,
    // the plain AVR program 7168.
    if (data + code > flash)
        throw ConvertError("Die Firmware braucht etwa " + std::to_string(data + code) + " Bytes Flash ("
                           + std::to_string(data) + " Bytes Daten, etwa " + std::to_string(code)
                           + " Bytes Programm), der " + std::string(controller.label) + " hat " + std::to_string(flash)
                           + " Bytes" + (target.form == FirmwareForm::ArduinoSketch ? " neben dem Bootloader." : "."));
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace

std::span<const AvrController> AvrControllers() { return kControllers; }

// The match is exact, including case. The pointer leads into the constant table, so it stays valid
// and must not be freed; null means an unknown name.
const AvrController* AvrControllerNamed(std::string_view name)
{
    const auto found = std::find_if(kControllers.begin(), kControllers.end(),
                                    [&](const AvrController& controller) { return controller.name == name; });
    return found == kControllers.end() ? nullptr : &*found;
}

std::uint32_t FirmwareCodeAllowance(FirmwareForm form) { return form == FirmwareForm::ArduinoSketch ? 2048 : 1024; }

std::vector<FolderFile> MakeFirmware(const FirmwareFrames& frames, const FirmwareTarget& target)
{
    RequireTarget(target);
    RequireFrames(frames);
    RequireFit(frames, target);
    const AvrController& controller = *AvrControllerNamed(target.controller);
    const std::string header = DataHeaderName(target.name);
    std::vector<FolderFile> files;
    files.push_back({header, Bytes(WriteDataHeader(frames, target.name))});
    if (target.form == FirmwareForm::ArduinoSketch) {
        // The sketch takes the target's name because the Arduino tools want it to match its
        // folder.
        files.push_back({target.name + ".ino", Bytes(WriteSketch(frames, target))});
    } else {
        files.push_back({"main.c", Bytes(WriteAvrMain(frames, target, controller))});
        files.push_back({"Makefile", Bytes(WriteAvrMakefile(target, controller))});
    }
    return files;
}

} // namespace lum
