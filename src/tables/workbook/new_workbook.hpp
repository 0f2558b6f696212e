#pragma once

#include "tables/workbook/cell_content.hpp"

#include <cstdint>
#include <vector>

namespace lum {

// A complete BIFF5 workbook stream ("Book") for the given sheets.
std::vector<std::uint8_t> NewBiff5Stream(const std::vector<NewSheet>& sheets);

} // namespace lum
