/*
 * Reads and writes the code texts of a record and puts a recorded change back to its before or
 * after side. RestoreStoredChange() refuses built-in tables, takes in outside edits, checks every
 * record of the change and only then writes, so one stale record stops the whole change. Index i
 * of a CodeTexts is the field CodeFieldName(i) throughout.
 */
#include "tables/stored_change.hpp"

#include "common/quoted.hpp"

#include "tables/character_table.hpp"
#include "tables/table_write_error.hpp"
#include "tables/workbook_store.hpp"

namespace lum {

namespace {

std::string Sheet(char table) { return std::string(1, table); }

const CodeTexts& Side(const StoredRecordChange& record, ChangeSide side)
{
    return side == ChangeSide::Before ? record.before : record.after;
}

ChangeSide Other(ChangeSide side) { return side == ChangeSide::Before ? ChangeSide::After : ChangeSide::Before; }

void CheckStillAsLeft(WorkbookStore& workbook, const StoredRecordChange& record, const CodeTexts& expected)
{
    const CodeTexts now = StoredCodeTexts(workbook, record.table, record.record);
    for (std::size_t field = 0; field < now.size(); ++field) {
        // Fields the change left alone are not compared. When going back to Before, a field that
        // went from "1F" to "20" must still hold "20", the After text; any other text there stops
        // the restore.
        if (record.before[field] == record.after[field] || now[field] == expected[field])
            continue;
        throw StaleStoredChange("Zeichen " + std::to_string(record.record) + " der Tabelle "
                                + Quoted(Sheet(record.table))
                                + " ist inzwischen anders geändert worden, etwa von einem anderen Programm: Feld "
                                + Quoted(CodeFieldName(static_cast<int>(field))) + " enthält " + Quoted(now[field])
                                + " statt " + Quoted(expected[field]) + ". In der Arbeitsmappe wurde nichts geändert.");
    }
}

// Writes the texts of the fields `chosen` picks, all in one write of the record.
template <typename Chosen>
void WriteFieldsOf(WorkbookStore& workbook, char table, std::size_t record, const CodeTexts& texts, Chosen chosen)
{
    std::array<std::string, 8> names;
    std::vector<WorkbookStore::FieldWrite> writes;
    for (std::size_t field = 0; field < texts.size(); ++field) {
        if (!chosen(field))
            continue;
        names[field] = CodeFieldName(static_cast<int>(field));
        writes.push_back({names[field], texts[field]});
    }
    workbook.writeFields(Sheet(table), record, writes);
}

} // namespace

CodeTexts StoredCodeTexts(WorkbookStore& workbook, char table, std::size_t record)
{
    CodeTexts texts;
    for (std::size_t field = 0; field < texts.size(); ++field)
        texts[field] = workbook.fieldText(Sheet(table), record, CodeFieldName(static_cast<int>(field)));
    return texts;
}

void WriteCodeTexts(WorkbookStore& workbook, char table, std::size_t record, const CodeTexts& texts)
{
    WriteFieldsOf(workbook, table, record, texts, [](std::size_t) { return true; });
}

void RestoreStoredChange(WorkbookStore& workbook, const StoredChange& change, ChangeSide side)
{
    // A loop of its own, so that a built-in table anywhere in the change is refused before the
    // workbook is saved or merged.
    for (const StoredRecordChange& record : change)
        if (IsBuiltInTableSheet(Sheet(record.table)))
            throw BuiltInTableWrite(Sheet(record.table));
    // Earlier pending writes are saved first, so that the discard after a failure below is left
    // with the writes of this restore.
    workbook.save();
    workbook.mergeOutsideChanges();
    // The expected texts are those of the opposite side: restoring Before requires the record to
    // stand at After.
    for (const StoredRecordChange& record : change)
        CheckStillAsLeft(workbook, record, Side(record, Other(side)));
    try {
        // Only the cells the change wrote: another program's edit of a neighbouring cell
        // stays.
        for (const StoredRecordChange& record : change)
            WriteFieldsOf(workbook, record.table, record.record, Side(record, side),
                          [&record](std::size_t field) { return record.before[field] != record.after[field]; });
    } catch (...) {
        // Earlier records of the change may already be written into the store when a later one
        // fails, so they are dropped together.
        workbook.discardPendingWrites();
        throw;
    }
    workbook.saveAllOrNothing();
}

} // namespace lum
