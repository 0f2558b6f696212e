#pragma once

#include "convert/firmware.hpp"
#include "convert/firmware_content.hpp"

#include <optional>
#include <string>
#include <vector>

namespace lum {

// `lum-table firmware …`: what to show, the form and wiring, and where the folder goes.
struct FirmwareCall {
    bool help = false;
    FirmwareContent content;
    FirmwareTarget target;
    std::string folder; // the folder written, NAME by default
    std::optional<std::string> workbook;
};

extern const char* const kFirmwareCallHelp;

// The arguments after "firmware". Throws UsageError (German) for a call that cannot be
// carried out as written.
FirmwareCall ParseFirmwareCall(const std::vector<std::string>& arguments);

// Reads the content from the workbook and writes the folder whole or not at all. Returns
// the line that tells what was written. Throws ConvertError, FileError and the
// workbook's errors.
std::string RunFirmwareCall(const FirmwareCall& call, WorkbookStore& workbook);

} // namespace lum
