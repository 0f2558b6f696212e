#include "tables/workbook/sheet_edit.hpp"

namespace lum {

void CheckCellWrite(const WorkbookStream&, const std::string&, std::size_t, std::size_t, std::string_view) {}
void WriteTextCell(WorkbookStream& stream, const std::string&, std::size_t, std::size_t, std::string_view)
{
    stream.fail(WorkbookError::Kind::WriteFailed, "Schreiben noch nicht möglich", 0);
}

} // namespace lum
