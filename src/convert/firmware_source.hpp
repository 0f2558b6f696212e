#pragma once

#include "convert/firmware.hpp"

#include <string>

namespace lum {

// The texts of a firmware folder; MakeFirmware checks the target and frames first.
std::string DataHeaderName(const std::string& name);
std::string WriteDataHeader(const FirmwareFrames& frames, const std::string& name);
std::string WriteSketch(const FirmwareFrames& frames, const FirmwareTarget& target);
std::string WriteAvrMain(const FirmwareFrames& frames, const FirmwareTarget& target, const AvrController& controller);
std::string WriteAvrMakefile(const FirmwareTarget& target, const AvrController& controller);

} // namespace lum
