#include "tables/workbook/new_workbook.hpp"

namespace lum {

std::vector<std::uint8_t> NewBiff5Stream(const std::vector<NewSheet>&)
{
    throw WorkbookError(WorkbookError::Kind::WriteFailed, {}, "Neue Arbeitsmappen sind noch nicht möglich.");
}

} // namespace lum
