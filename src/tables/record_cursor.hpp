#pragma once

#include "common/record_navigator.hpp"
#include "tables/bound_control.hpp"
#include "tables/stored_change.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

class WorkbookStore;

// What the cursor is about to do when it raises Validate.
enum class CursorAction : int {
    Cancel = 0, // set by a Validate handler: the operation is not performed
    MoveFirst = 1,
    MovePrevious = 2,
    MoveNext = 3,
    MoveLast = 4,
    Refresh = 5,
    Close = 6,
    Update = 7, // the record is saved and stays current
};

// A record cursor over one sheet of the character workbook: one current record, bound
// controls that show it, and edits written back when the cursor leaves the record.
//
// Leaving a record (every move, Refresh, close): raise Validate with the action and
// Save = "a bound text box is changed"; if Save is still true, write the text of every
// changed text box into its field; then perform the operation.
// Filling (after every operation that makes a record current): every bound control
// takes its field's value first; then the change events of the bound labels run.
// At either end of the sheet a move stays on the end record, and is still a move:
// it validates, writes and fills. "ZC" is never written. Moves of a closed cursor do
// nothing.
//
// Failures throw WorkbookError; a write-back into a built-in table "A" ... "J" throws
// BuiltInTableWrite (tables/table_write_error.hpp), a programming error of the window
// that let the box change. A failed write-back leaves the cursor on its record with the
// controls untouched and writes none of the record's fields, so nothing typed is lost.
class RecordCursor : public RecordSet {
public:
    using ValidateHandler = std::function<void(CursorAction& action, bool& save)>;
    // Told of every write-back that changed the record's codes, once it is on disk: the
    // codes as the record was filled and as they are now.
    using WriteObserver = std::function<void(const StoredRecordChange& change)>;

    RecordCursor();
    ~RecordCursor() override; // closes an open cursor; a failure there is swallowed
    RecordCursor(const RecordCursor&) = delete;
    RecordCursor& operator=(const RecordCursor&) = delete;

    void setDatabaseName(std::string path);
    const std::string& databaseName() const;
    void setRecordSource(std::string sheetName); // "A$": takes effect at the next open or Refresh
    const std::string& recordSource() const;

    void bind(BoundControl& control); // filled in the order bound
    void setValidateHandler(ValidateHandler handler);
    void setWriteObserver(WriteObserver observer);

    void open();    // opens DatabaseName on RecordSource; record 0 becomes current
    void refresh(); // leaves the record, reopens on RecordSource at record 0
    void moveFirst() override;
    void movePrevious() override;
    void moveNext() override;
    void moveLast() override;
    void close(); // leaves the record, then closes
    // Leaves the record as a move would (Validate, write back) but stays on it, filled
    // again: the edits are in the workbook before something else writes it.
    void update();
    // Fills the bound controls again from the current record, which something else (an
    // import) may have written meanwhile. Edits not yet written back are replaced.
    void reload();

    // A bound text box has changed since the record was filled: leaving it would write.
    bool hasUnsavedEdits() const;

    bool isOpen() const override;
    std::size_t recordCount() const override; // rows after the header
    std::size_t position() const override;

    // Bulk writers (the EPROM run) collect their write-backs and save once, when
    // deferring ends or the cursor closes. Ordinary editing saves at every leave. The
    // write observer hears of saved leaves only: deferred writes are no user's edits.
    void setDeferredSaving(bool deferred);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lum
