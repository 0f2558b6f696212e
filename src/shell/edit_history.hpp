#pragma once

#include "mask/mask_grid.hpp"
#include "tables/stored_change.hpp"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace lum {

// The main window's steps to take back and do again, newest last, at most kDepth of
// them: mask steps hold the mask (dots and shown codes) before and after, stored steps
// what an edit changed in the workbook. A stored step is taken back or done again in the
// workbook itself, with one save, and only while its cells still hold what it left
// there (RestoreStoredChange).
class EditHistory {
public:
    static constexpr std::size_t kDepth = 100;

    struct Effects {
        // Shows the mask a step went back or forth to.
        std::function<void(const MaskGrid&)> showMask;
        // Shows what a stored step wrote, once it is on disk.
        std::function<void(const StoredChange&)> showStored;
    };

    explicit EditHistory(Effects effects);

    // A step has been done: it is the next to take back, and the steps taken back before
    // cannot be done again. A step that changed nothing is not kept.
    void recordMask(std::string name, const MaskGrid& before, const MaskGrid& after);
    // The change is taken back in the workbook it was written to.
    void recordStored(std::string name, std::string workbook, StoredChange change);

    // The name of the step undo() would take back and redo() would do again; empty when
    // there is none.
    std::string undoName() const;
    std::string redoName() const;

    // Each does nothing when there is no step. A stored step whose cells hold something
    // else now throws StaleStoredChange and is dropped, with every step beyond it in the
    // same direction, since none of them could be reached any more. A failed save
    // throws the workbook's error and leaves the history as it was, matching the file.
    void undo();
    void redo();

private:
    struct MaskStep {
        MaskGrid before;
        MaskGrid after;
    };
    struct StoredStep {
        std::string workbook;
        StoredChange change;
    };
    struct Step {
        std::string name;
        std::variant<MaskStep, StoredStep> change;
    };

    void record(Step step);
    void apply(const Step& step, ChangeSide side);

    Effects effects_;
    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0 .. done_) can be taken back, the rest done again
};

// "Eingabe Zeichen 65 (Tabelle K)": the name of a stored step for one typed record.
std::string EntryStepName(char table, std::size_t record);
// "Import (Tabelle K)", "Einfügen (Tabellen K, M)": a step named by what it did and the
// tables it wrote.
std::string TablesStepName(std::string_view what, const StoredChange& change);
// Whether a stored change wrote the record of a table.
bool Touches(const StoredChange& change, char table, std::size_t record);

} // namespace lum
