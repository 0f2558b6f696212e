#pragma once

#include "common/lum_error.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace lum {

class WorkbookStore;

// The eight code texts of one record, "00" ... "07" in field order.
using CodeTexts = std::array<std::string, 8>;

// A record of a user table as one stored edit left it: its code texts before and after.
struct StoredRecordChange {
    char table = 'K';
    std::size_t record = 0;
    CodeTexts before;
    CodeTexts after;
    friend bool operator==(const StoredRecordChange&, const StoredRecordChange&) = default;
};

// What one stored edit (a typed record, an import) changed in the workbook. Records whose
// texts stayed as they were are not part of it.
using StoredChange = std::vector<StoredRecordChange>;

// The code texts of a record as the workbook holds them (empty for an empty cell).
CodeTexts StoredCodeTexts(WorkbookStore& workbook, char table, std::size_t record);

// Writes the eight texts into a record; a text the cell holds already is left alone.
void WriteCodeTexts(WorkbookStore& workbook, char table, std::size_t record, const CodeTexts& texts);

// The cells of a stored change no longer hold what the change left there: something
// else wrote them since, and the change cannot be taken back or done again.
class StaleStoredChange : public LumError {
public:
    using LumError::LumError;
};

enum class ChangeSide { Before, After };

// Puts the cells a change wrote back to one side of it, in one atomic save. Before
// anything is written, every cell the change wrote must still hold the other side's
// text, as the file on disk has it now (another program's edits are read in first);
// otherwise StaleStoredChange. A built-in table throws BuiltInTableWrite, also before
// anything is written. Should the save fail, the workbook in memory takes the writes
// back and the error passes on. Writes that were pending before are saved first, so
// that a failure takes back this change only.
void RestoreStoredChange(WorkbookStore& workbook, const StoredChange& change, ChangeSide side);

} // namespace lum
