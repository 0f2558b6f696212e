/*
 * Turns a parsed running-text call into the bytes of the export by copying its settings into
 * options for ExportRunningText.
 */
#include "convert/cli/running_text_file.hpp"

#include <stdexcept>

namespace lum {

std::vector<std::uint8_t> RunningTextFile(const TableCall& call, WorkbookStore& workbook)
{
    if (call.command != TableCommand::Text || call.tables.size() != 1)
        throw std::logic_error("RunningTextFile: not a call of lum-table text");
    RunningTextExport options;
    options.format = call.textFormat;
    // The call says "no gap" while the layout wants "gap", hence the negation.
    options.layout = {call.modules, !call.noGap, call.motion};
    options.stepMilliseconds = call.speed;
    // Without --name the default from RunningTextExport stays.
    options.arrayName = call.arrayName.value_or(options.arrayName);
    options.progmem = call.progmem;
    options.dotSize = call.dotSize.value_or(options.dotSize);
    return ExportRunningText(workbook, call.tables[0], call.text, options);
}

} // namespace lum
