/*
 * Generates the image as a state machine that produces one byte per step(). Field, record and bank
 * count up like an odometer: a step opens the bank's table when field and record are both 0, moves
 * the cursor when a later record begins, then writes the byte and advances. Completion, abort or
 * an exception ends the Running state, and later steps do nothing.
 */
#include "eprom/eprom_run.hpp"

#include "common/eprom_bank.hpp"
#include "eprom/eprom_error.hpp"
#include "tables/code_cell.hpp"

#include <stdexcept>
#include <string>

namespace lum {

EpromRun::EpromRun(EpromType type, EpromRecordSource& source, EpromByteSink& sink, EpromRunHooks hooks)
    : source_(source), sink_(sink), hooks_(std::move(hooks)), bankCount_(type.bankCount())
{
    if (!hooks_.bankLetter)
        throw std::invalid_argument("an EPROM run needs the letters of its banks");
}

bool EpromRun::step()
{
    if (state_ != State::Running)
        return false;
    try {
        if (field_ == 0) {
            if (record_ == 0)
                beginBank();
            if (hooks_.recordBegun)
                hooks_.recordBegun(bank_, record_);
            // Record 0 needs no move, because beginBank() has just called moveFirst().
            if (record_ > 0)
                source_.moveNext();
        }
        writeField();
        if (hooks_.byteWritten)
            hooks_.byteWritten();
        // Asked before advance(), so after an abort the position still names the last byte
        // written.
        if (hooks_.abortRequested && hooks_.abortRequested()) {
            state_ = State::Aborted;
            return false;
        }
        advance();
    } catch (...) {
        state_ = State::Failed;
        throw;
    }
    return state_ == State::Running;
}

EpromRun::State EpromRun::runToEnd()
{
    while (step()) {}
    return state_;
}

void EpromRun::beginBank()
{
    letter_ = hooks_.bankLetter(bank_);
    source_.openTable(letter_);
    // Checked before the first record is read: a short table is never read past its end
    // nor padded.
    const std::size_t count = source_.recordCount();
    if (count < static_cast<std::size_t>(kCharactersPerTable))
        throw EpromError::shortTable(letter_, count);
    source_.moveFirst();
    if (hooks_.bankBegun)
        hooks_.bankBegun(bank_, letter_);
}

void EpromRun::writeField()
{
    std::string text = source_.fieldText(field_);
    if (text.empty()) {
        text = "00";
        // The byte is taken from the local text, so it is 00 whatever the source does with this
        // call.
        source_.setFieldText(field_, text);
    }
    const std::optional<std::uint8_t> byte = CodeCellByte(text);
    if (!byte)
        throw EpromError::fieldOutOfRange(letter_, record_, field_, text);
    sink_.writeByte(*byte);
    ++bytesWritten_;
}

void EpromRun::advance()
{
    if (++field_ < kFieldsPerRecord)
        return;
    // After field 7 of record 255, byte 2048 of the bank, both counters return to 0, which makes
    // the next step open the next bank.
    field_ = 0;
    if (++record_ < kCharactersPerTable)
        return;
    record_ = 0;
    if (hooks_.bankFinished)
        hooks_.bankFinished(bank_);
    if (++bank_ == bankCount_)
        state_ = State::Completed;
}

} // namespace lum
