#pragma once

#include "common/eprom_type.hpp"
#include "eprom/eprom_record_source.hpp"

#include <cstddef>
#include <functional>

namespace lum {

// What a run tells its owner as it goes, and what it asks. Every hook may be empty
// except bankLetter.
struct EpromRunHooks {
    // The letter of bank b, asked when the bank begins: a selector moved during a run
    // still changes the banks not yet begun.
    std::function<char(int bank)> bankLetter;
    // Bank b's table is open on its first record (the window marks the bank blue).
    std::function<void(int bank, char letter)> bankBegun;
    // Record r of bank b is next, before the cursor moves to it and before its bytes
    // (the window shows the address texts and the progress row).
    std::function<void(int bank, int record)> recordBegun;
    // After every byte: the window lets pending events run here.
    std::function<void()> byteWritten;
    // Asked after every byte, after byteWritten: true ends the run with what is written.
    std::function<bool()> abortRequested;
    // All 256 records of bank b are written (the window turns the progress row yellow).
    std::function<void(int bank)> bankFinished;
};

// One EPROM image run: for each bank of the type, the 256 records of its table, and in
// each record the fields "00" ... "07", one byte each, in address order. The bank count
// is the type's at the start and does not change during the run.
//
// The run advances one byte per step, so the window and the command-line tool drive
// the same machine. A table with fewer than 256 records, a missing sheet or a code whose
// value is not a byte stops the run with an EpromError before anything wrong is written;
// bytes written before stay in the sink.
class EpromRun {
public:
    enum class State { Running, Completed, Aborted, Failed };

    // Throws std::invalid_argument when hooks.bankLetter is empty.
    EpromRun(EpromType type, EpromRecordSource& source, EpromByteSink& sink, EpromRunHooks hooks);

    // Writes the next byte, with the steps and hooks that come before and after it.
    // Returns false once the run has ended (then it does nothing). Exceptions of the
    // source, the sink or a hook end the run as Failed and pass on.
    bool step();
    // Steps until the run has ended; returns the final state (Completed or Aborted).
    State runToEnd();

    State state() const { return state_; }
    int bankCount() const { return bankCount_; }
    std::size_t bytesWritten() const { return bytesWritten_; }
    // The position of the next byte; while a bank is being written, its letter.
    int bank() const { return bank_; }
    int record() const { return record_; }
    int field() const { return field_; }
    char letter() const { return letter_; }

private:
    void beginBank();
    void writeField();
    void advance();

    EpromRecordSource& source_;
    EpromByteSink& sink_;
    EpromRunHooks hooks_;
    int bankCount_;
    State state_ = State::Running;
    int bank_ = 0;
    int record_ = 0;
    int field_ = 0;
    char letter_ = 0;
    std::size_t bytesWritten_ = 0;
};

} // namespace lum
