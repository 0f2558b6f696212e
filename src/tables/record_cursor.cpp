/*
 * Takes one current record of a workbook sheet through a cycle of validating, writing back, acting
 * and filling. The moves, refresh(), update() and close() all go through Impl::run(), while
 * reload(), and open() on a closed cursor, fill without validating or writing. The store pointer
 * is set exactly while the cursor is open; sheet, count and position give the place in it. Names
 * given to setDatabaseName() and setRecordSource() wait until reopen() reads them. An exception
 * from validating or writing leaves run() before the operation, so the cursor stays where it is.
 */
#include "tables/record_cursor.hpp"

#include "common/unshown_failure.hpp"

#include "tables/character_table.hpp"
#include "tables/workbook_store.hpp"

#include "common/quoted.hpp"

namespace lum {

struct RecordCursor::Impl {
    std::string databaseName;
    std::string recordSource;
    std::vector<BoundControl*> controls;
    ValidateHandler validate;
    WriteObserver observer;
    bool deferred = false;

    // While open:
    std::shared_ptr<WorkbookStore> store;
    std::string sheet;
    std::size_t count = 0;
    // Counts from 0 and stays below count unless count is 0. Both date from the last reopen() and
    // can lag behind the store when another cursor takes in a shorter sheet.
    std::size_t position = 0;
    // The codes of the current record as it was filled: what a write-back changes them from.
    CodeTexts filledCodes;

    bool hasRecord() const { return store && count > 0; }

    bool anyTextBoxChanged() const
    {
        for (const BoundControl* control : controls)
            if (control->writesBack() && control->isChanged())
                return true;
        return false;
    }

    // Opens DatabaseName on the RecordSource sheet. Nothing changes when that fails, so
    // a failed Refresh leaves the cursor on its old record.
    void reopen()
    {
        // Opening, finding the sheet and saving the old store can each throw, so they work on
        // locals and the members change only after them.
        auto next = WorkbookStore::open(databaseName);
        next->mergeOutsideChanges();
        const std::string nextSheet = SheetNameOfRecordSource(recordSource);
        const std::size_t nextCount = next->table(nextSheet).recordCount();
        if (store && store != next)
            store->save(); // writes collected for the workbook we leave
        store = std::move(next);
        sheet = nextSheet;
        count = nextCount;
        position = 0;
    }

    void fill()
    {
        // Becomes the before side of the next change the observer hears of. It takes all the codes
        // of the record, whether or not a control is bound to them.
        filledCodes = hasRecord() ? StoredCodeTexts(*store, sheet.front(), position) : CodeTexts{};
        for (BoundControl* control : controls)
            control->fill(hasRecord() ? store->fieldText(sheet, position, control->dataField()) : std::string());
        // A second loop, so that a label's change handler finds every bound control already
        // showing the new record.
        for (BoundControl* control : controls)
            control->raiseChangeIfDifferent();
    }

    void writeBack()
    {
        if (!hasRecord())
            return; // an empty sheet has no record to take the text
        std::vector<std::pair<std::string, std::string>> changed;
        for (const BoundControl* control : controls) {
            if (!control->writesBack() || !control->isChanged())
                continue;
            std::string field = control->dataField();
            if (field == kCharacterFields[0])
                continue; // the character number is the record's place, never an edit
            changed.emplace_back(std::move(field), control->currentText());
        }
        if (!changed.empty()) {
            // The store is asked again because count may be out of date: at position 200, a sheet
            // now cut to 100 records refuses the write.
            const std::size_t records = store->table(sheet).recordCount();
            if (position >= records) // another cursor took in a shortened sheet meanwhile
                throw WorkbookError(WorkbookError::Kind::WriteFailed, store->path(),
                                    "Die Tabelle " + Quoted(sheet) + " der Arbeitsmappe " + Quoted(store->path())
                                        + " wurde von einem anderen Programm auf " + std::to_string(records)
                                        + " Zeichen gekürzt; Zeichen " + std::to_string(position)
                                        + " gibt es nicht mehr. Es wurde nichts geschrieben.",
                                    sheet);
            std::vector<WorkbookStore::FieldWrite> writes;
            for (const auto& [field, text] : changed)
                writes.push_back({field, text});
            // All fields or none: a refused text leaves the record as it was.
            store->writeFields(sheet, position, writes);
        }
        // The texts are in the store but not yet saved. Besides the end of deferring and a close,
        // reopen() saves them when it changes to another store.
        if (deferred)
            return;
        // Runs even when no field was collected, which happens if the Validate handler turns save
        // on by itself.
        store->save();
        if (observer && !changed.empty()) {
            StoredRecordChange change{sheet.front(), position, filledCodes,
                                      StoredCodeTexts(*store, sheet.front(), position)};
            // A text typed over and then typed back marks its box as changed but leaves both sides
            // equal, so the observer is not called.
            if (change.before != change.after)
                observer(change);
        }
    }

    void closeNow()
    {
        // The save comes first: if it throws, the store and the position are kept and the cursor
        // remains open.
        if (store)
            store->save();
        store.reset();
        sheet.clear();
        count = 0;
        position = 0;
    }

    void perform(CursorAction action)
    {
        // Cancel and Close return without fill(), so the controls keep the texts they show.
        switch (action) {
        case CursorAction::Cancel: return;
        case CursorAction::MoveFirst: position = 0; break;
        case CursorAction::MovePrevious:
            if (position > 0)
                --position;
            break;
        case CursorAction::MoveNext:
            // Written without count - 1, which would wrap for an empty sheet. With 256 records,
            // 254 goes to 255 and 255 stays.
            if (position + 1 < count)
                ++position;
            break;
        case CursorAction::MoveLast: position = count > 0 ? count - 1 : 0; break;
        case CursorAction::Refresh: reopen(); break;
        // The position stays, but the fill below shows the record as stored and clears the changed
        // flags.
        case CursorAction::Update: break;
        case CursorAction::Close: closeNow(); return;
        }
        fill();
    }

    // Leaving the record, then the operation the Validate handler left in place.
    void run(CursorAction requested)
    {
        if (!store)
            return;
        CursorAction action = requested;
        bool save = anyTextBoxChanged();
        // Both arguments go by reference: the handler can replace the action, or clear save so
        // that the next fill overwrites the edits.
        if (validate)
            validate(action, save);
        // Does not depend on the action: with Cancel and save still true, the edits are written
        // although the cursor stays.
        if (save)
            writeBack();
        perform(action);
    }
};

RecordCursor::RecordCursor() : impl_(std::make_unique<Impl>()) {}

RecordCursor::~RecordCursor()
{
    // An exception must not leave a destructor, so it is reported instead. close() still calls the
    // Validate handler and reads the bound controls, so for an open cursor they must still exist
    // here.
    try {
        close();
    } catch (...) { // the store tries once more when it goes
        ReportUnshownFailure("Die Einträge des Zeichens konnten beim Schließen nicht "
                             "gespeichert werden",
                             std::current_exception());
    }
    // The store is still held if close() failed or the Validate handler cancelled it.
    impl_->store.reset();
}

void RecordCursor::setDatabaseName(std::string path) { impl_->databaseName = std::move(path); }
const std::string& RecordCursor::databaseName() const { return impl_->databaseName; }
void RecordCursor::setRecordSource(std::string sheetName) { impl_->recordSource = std::move(sheetName); }
const std::string& RecordCursor::recordSource() const { return impl_->recordSource; }
void RecordCursor::bind(BoundControl& control) { impl_->controls.push_back(&control); }
void RecordCursor::setValidateHandler(ValidateHandler handler) { impl_->validate = std::move(handler); }
void RecordCursor::setWriteObserver(WriteObserver observer) { impl_->observer = std::move(observer); }

void RecordCursor::open()
{
    // On an open cursor this is a refresh, so edits are validated and written before the record is
    // left.
    if (impl_->store) {
        refresh();
        return;
    }
    impl_->reopen();
    impl_->fill();
}

void RecordCursor::refresh() { impl_->run(CursorAction::Refresh); }
void RecordCursor::moveFirst() { impl_->run(CursorAction::MoveFirst); }
void RecordCursor::movePrevious() { impl_->run(CursorAction::MovePrevious); }
void RecordCursor::moveNext() { impl_->run(CursorAction::MoveNext); }
void RecordCursor::moveLast() { impl_->run(CursorAction::MoveLast); }
void RecordCursor::close() { impl_->run(CursorAction::Close); }
void RecordCursor::update() { impl_->run(CursorAction::Update); }

void RecordCursor::reload()
{
    if (impl_->store)
        impl_->fill();
}

bool RecordCursor::hasUnsavedEdits() const { return impl_->store && impl_->anyTextBoxChanged(); }
bool RecordCursor::isOpen() const { return impl_->store != nullptr; }
std::size_t RecordCursor::recordCount() const { return impl_->count; }
std::size_t RecordCursor::position() const { return impl_->position; }

void RecordCursor::setDeferredSaving(bool deferred)
{
    const bool wasDeferred = impl_->deferred;
    impl_->deferred = deferred;
    // Only the change from deferred to not deferred saves; switching off what was not on does
    // nothing here.
    if (wasDeferred && !deferred && impl_->store)
        impl_->store->save();
}

} // namespace lum
