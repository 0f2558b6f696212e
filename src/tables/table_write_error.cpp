/*
 * Recognises the sheets that must not be written and builds the two exceptions that refuse a
 * write, each with its finished German text and the values a caller can query.
 */
#include "tables/table_write_error.hpp"

#include "common/table_letter.hpp"

namespace lum {

bool IsBuiltInTableSheet(std::string_view sheetName)
{
    // A name longer than one letter, such as "A$", matches nothing and gives false, as does "K".
    for (int number = 1; number <= kTableCount; ++number)
        if (sheetName.size() == 1 && sheetName.front() == TableLetter(number))
            return !IsUserTable(number);
    return false;
}

BuiltInTableWrite::BuiltInTableWrite(const std::string& sheet)
    : std::logic_error("Die eingebaute Tabelle „" + sheet + "“ ist schreibgeschützt; es wurde nichts geschrieben."),
      sheet_(sheet)
{}

RecordOutOfRange::RecordOutOfRange(const std::string& sheet, std::size_t record, std::size_t recordCount)
    : std::out_of_range("Die Tabelle „" + sheet + "“ hat " + std::to_string(recordCount) + " Zeichen; ein Zeichen "
                        + std::to_string(record) + " gibt es darin nicht. Es wurde nichts geschrieben."),
      sheet_(sheet), record_(record)
{}

} // namespace lum
