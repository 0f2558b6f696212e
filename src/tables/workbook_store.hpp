#pragma once

#include "tables/character_table.hpp"
#include "tables/table_write_error.hpp"
#include "tables/workbook/workbook_document.hpp"
#include "tables/workbook_file.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

namespace lum {

// The character workbook of one path as this process holds it: one store per file,
// shared by every cursor over it, so a write through one cursor is seen by the others
// at once. Writes are kept in memory and are pending until save() has put them on
// disk.
//
// Saving replaces the file atomically. When another program has changed the file since
// we read it, the file is read again and our pending writes are applied on top of it,
// so neither side's edits are lost; a file that no longer reads as a workbook is never
// written over. The last look at the file comes after the new content has been written
// and synced, right before the rename, so only a change that lands between the two can
// be lost. A failed save leaves the file as it was and keeps the pending writes.
//
// Writes are checked before anything changes. A write into a built-in table "A" ... "J"
// throws BuiltInTableWrite, one into a record past the end of its sheet RecordOutOfRange
// (both programming errors, tables/table_write_error.hpp); a text that the file's code
// page cannot hold throws UnstorableText (a WorkbookError).
class WorkbookStore {
public:
    // The store of the workbook at path (found by its canonical path), loaded on first
    // use. Throws WorkbookError: FileMissing, ReadFailed, or the reader's kinds. The
    // store that this call loads reads and saves through calls (see setFileCalls); one
    // already open keeps its own.
    static std::shared_ptr<WorkbookStore> open(const std::string& path, const FileCalls& calls = SystemFileCalls());

    // A store dropped with writes still pending makes a last attempt to save them.
    ~WorkbookStore();
    WorkbookStore(const WorkbookStore&) = delete;
    WorkbookStore& operator=(const WorkbookStore&) = delete;

    const std::string& path() const { return path_; }

    // The layout of a sheet. Throws WorkbookError SheetMissing or FieldMissing.
    const CharacterTable& table(std::string_view sheetName);

    // The field of a record as text; empty for an empty cell or a record past the end.
    std::string fieldText(std::string_view sheetName, std::size_t record, std::string_view field);
    // The code fields "00" ... "07" of `count` records from `first` on (as far as the sheet
    // has them), eight texts a record, each as fieldText gives it: one pass over the rows
    // for a reader of a whole table, the fields found once. Throws WorkbookError
    // SheetMissing or FieldMissing.
    std::vector<std::string> codeTexts(std::string_view sheetName, std::size_t first, std::size_t count);

    // Writes a text cell (UTF-8) in memory; the write is pending until the next save.
    // Throws BuiltInTableWrite, RecordOutOfRange, or WorkbookError SheetMissing,
    // FieldMissing, TextNotStorable (UnstorableText) or WriteFailed, all with nothing changed.
    void writeField(std::string_view sheetName, std::size_t record, std::string_view field, std::string_view text);
    // Several fields of one record: every write is checked before the first is made, so
    // a refused one leaves the others unwritten too.
    struct FieldWrite {
        std::string_view field;
        std::string_view text;
    };
    void writeFields(std::string_view sheetName, std::size_t record, std::span<const FieldWrite> writes);

    bool hasPendingWrites() const { return !pending_.empty(); }
    // Takes back every pending write: the workbook in memory is the file as last read or
    // saved again.
    void discardPendingWrites();
    // Puts the pending writes on disk (nothing to do without any). Throws WorkbookError
    // ReadOnly, DiskFull or WriteFailed, KeptChanging when another program changed the
    // file during every attempt, or the reader's kinds when the file changed outside and
    // no longer reads.
    void save();
    // save() for writes that belong together (an import, an undo) and must not reach the
    // file later on their own: a failed save takes every pending write back, and the error
    // says so.
    void saveAllOrNothing();
    // Takes in a change another program made to the file, keeping our pending writes.
    void mergeOutsideChanges();

    // The system calls reading and saving use; tests pass stand-ins that fail. calls must
    // outlive the store or be replaced before it goes.
    void setFileCalls(const FileCalls& calls) { calls_ = &calls; }

private:
    // A field's text written but not yet saved.
    struct PendingWrite {
        std::size_t record;
        std::string field;
        std::string text;
    };
    // A sheet's pending writes, ordered by record, then field. Writes come record by
    // record, so that a run of them, an import above all, is appended without a search.
    using SheetWrites = std::vector<PendingWrite>;
    static SheetWrites::const_iterator firstWriteFrom(const SheetWrites& writes, std::size_t record,
                                                      std::string_view field);

    WorkbookStore(std::string path, WorkbookDocument document, FileImage read, std::timespec readAt);
    static WorkbookDocument readDocument(const WorkbookFileSource& file, std::timespec readAt, FileImage& image);
    static bool settled(const FileIdentity& identity, std::timespec takenAt);
    // bytes: the file's content where it is at hand, kept only while the identity is not settled.
    void remember(FileIdentity identity, std::timespec examinedAt, std::optional<std::vector<std::uint8_t>> bytes);
    bool fileIsAsWeKnowIt(const std::optional<FileIdentity>& now);
    bool identitySettled() const;
    // The last look before a save's rename: fileIsAsWeKnowIt, kept short.
    bool stillAsWeKnowIt(const std::optional<FileIdentity>& now);
    static std::size_t checkedColumn(const CharacterTable& table, std::string_view field);
    static void checkWrite(const WorkbookDocument& document, const CharacterTable& table, std::size_t record,
                           std::string_view field, std::string_view text);
    // Puts the pending texts into the document, one sheet at a time, so that each sheet
    // is rebuilt once whatever the number of its writes.
    void applyWrites(WorkbookDocument& document);

    std::string path_;
    // The file as last read or saved; pending writes go into it only while a save runs.
    WorkbookDocument document_;
    // The file as we last read or wrote it. File times come from a coarse clock, so an
    // equal identity proves nothing when the file was last written within a tick of the
    // moment we looked at it; then the bytes are compared, and only then are they kept.
    // After a save none are kept: the next look within the tick reads the file again.
    FileIdentity identity_;
    std::timespec identityTakenAt_{}; // a moment before the identity was taken
    std::optional<std::vector<std::uint8_t>> knownBytes_;
    std::map<std::string, CharacterTable, std::less<>> tables_;
    const CharacterTable* lastTable_ = nullptr; // of tables_: reads come table by table
    // A write only notes its text here, and reads see it at once; the sheets take the
    // texts in when the file is made. So a write costs the same whatever the size of
    // its sheet.
    std::map<std::string, SheetWrites, std::less<>> pending_; // no sheet without a write
    const FileCalls* calls_ = &SystemFileCalls();
};

} // namespace lum
