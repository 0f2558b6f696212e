#pragma once

#include "convert/firmware_frames.hpp"
#include "convert/running_text.hpp"

#include <string>

namespace lum {

class WorkbookStore;

enum class FirmwareContentKind {
    RunningText, // the running-text window's text and settings
    TimedRun,    // the characters first ... last, as the panel's timed run shows them
    Characters,  // one character on each module, standing
    TestPicture, // the wiring check
};

// What the firmware shows, in the settings LUM's windows already have.
struct FirmwareContent {
    FirmwareContentKind kind = FirmwareContentKind::RunningText;
    char table = 'A';
    std::string text;         // UTF-8: the running text, or the characters one per module
    RunningTextLayout layout; // its modules count for the timed run and the test picture too
    int stepMilliseconds = 100;
    int first = 0; // the timed run, 0 <= first <= last <= 255
    int last = 0;
};

// The frames of the content, read from table `content.table` by the rule the running
// text and the panel follow. The workbook is only read. Throws ConvertError as the
// running text's export does (a character the code page or the table lacks, an empty
// text, a module count or time out of range, a span outside 0 ... 255), and the
// workbook's own errors for a missing sheet or field.
FirmwareFrames ReadFirmwareFrames(WorkbookStore& workbook, const FirmwareContent& content);

} // namespace lum
