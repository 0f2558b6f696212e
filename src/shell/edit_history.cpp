/*
 * Keeps finished edits in one row with a position, done_, that splits it into steps to take back
 * and steps to do again. recordMask and recordStored pass on to record, which cuts off the tail
 * that could have been redone and trims the oldest step. undo and redo leave the work to apply and
 * move done_ only after it has returned. apply either hands a mask to the window or rewrites the
 * workbook and then reports the change. The free functions name stored steps and search a change.
 */
#include "shell/edit_history.hpp"

#include "tables/workbook_store.hpp"

#include <algorithm>

namespace lum {

EditHistory::EditHistory(Effects effects) : effects_(std::move(effects)) {}

void EditHistory::recordMask(std::string name, const MaskGrid& before, const MaskGrid& after)
{
    if (before != after)
        record({std::move(name), MaskStep{before, after}});
}

void EditHistory::recordStored(std::string name, std::string workbook, StoredChange change)
{
    if (!change.empty())
        record({std::move(name), StoredStep{std::move(workbook), std::move(change)}});
}

void EditHistory::record(Step step)
{
    // With five steps and done_ at 3, steps_[3] and steps_[4] go, and the new step becomes
    // steps_[3].
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > kDepth)
        steps_.pop_front();
    // Taken from the size after trimming, so it stays at kDepth when the oldest step has just
    // gone.
    done_ = steps_.size();
}

std::string EditHistory::undoName() const { return done_ > 0 ? steps_[done_ - 1].name : std::string(); }
std::string EditHistory::redoName() const { return done_ < steps_.size() ? steps_[done_].name : std::string(); }

void EditHistory::undo()
{
    if (done_ == 0)
        return;
    try {
        apply(steps_[done_ - 1], ChangeSide::Before);
    } catch (const StaleStoredChange&) {
        // The steps still to be redone move to the front, which is why done_ becomes 0.
        steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(done_));
        done_ = 0;
        throw;
    }
    --done_;
}

void EditHistory::redo()
{
    if (done_ == steps_.size())
        return;
    try {
        apply(steps_[done_], ChangeSide::After);
    } catch (const StaleStoredChange&) {
        steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
        throw;
    }
    ++done_;
}

void EditHistory::apply(const Step& step, ChangeSide side)
{
    if (const auto* mask = std::get_if<MaskStep>(&step.change)) {
        effects_.showMask(side == ChangeSide::Before ? mask->before : mask->after);
        return;
    }
    const auto& stored = std::get<StoredStep>(step.change);
    // Comes before showStored, so an exception here leaves the display untouched.
    RestoreStoredChange(*WorkbookStore::open(stored.workbook), stored.change, side);
    effects_.showStored(stored.change);
}

std::string EntryStepName(char table, std::size_t record)
{
    return "Eingabe Zeichen " + std::to_string(record) + " (Tabelle " + std::string(1, table) + ")";
}

std::string TablesStepName(std::string_view what, const StoredChange& change)
{
    std::string tables;
    for (const StoredRecordChange& record : change)
        if (tables.find(record.table) == std::string::npos)
            tables += record.table;
    // The letters appear in order, whatever order the records were written in.
    std::sort(tables.begin(), tables.end());
    std::string name = std::string(what) + (tables.size() == 1 ? " (Tabelle " : " (Tabellen ");
    for (std::size_t i = 0; i < tables.size(); ++i)
        name += (i > 0 ? ", " : "") + std::string(1, tables[i]);
    return name + ")";
}

bool Touches(const StoredChange& change, char table, std::size_t record)
{
    return std::any_of(change.begin(), change.end(), [&](const StoredRecordChange& written) {
        return written.table == table && written.record == record;
    });
}

} // namespace lum
