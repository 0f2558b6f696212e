#pragma once

#include "convert/cli/table_call.hpp"

#include <cstdint>
#include <vector>

namespace lum {

class WorkbookStore;

// The bytes of the file that `lum-table text` writes for the call; the caller writes them
// to the output it names. Throws ConvertError and the workbook's errors, in German.
std::vector<std::uint8_t> RunningTextFile(const TableCall& call, WorkbookStore& workbook);

} // namespace lum
