/*
 * Builds the errors of an EPROM run. Each factory puts together a complete German message and then
 * fills in the details that belong to that failure; details it does not set keep their empty
 * defaults. Failures of the file layer are first sorted by the step that failed into one of four
 * kinds, and the kind then selects the wording.
 */
#include "eprom/eprom_error.hpp"

#include "common/eprom_bank.hpp"
#include "common/quoted.hpp"
#include "common/system_error_text.hpp"
#include "tables/code_cell.hpp"

namespace lum {

EpromError EpromError::sheetMissing(char letter, const std::string& workbookFile)
{
    EpromError error(Kind::SheetMissing, "Die Tabelle " + Quoted(std::string(1, letter)) + " fehlt in der Arbeitsmappe "
                                             + Quoted(workbookFile) + ".");
    error.letter_ = letter;
    error.file_ = workbookFile;
    return error;
}

EpromError EpromError::shortTable(char letter, std::size_t recordCount)
{
    EpromError error(Kind::ShortTable, "Die Tabelle " + Quoted(std::string(1, letter)) + " hat nur "
                                           + std::to_string(recordCount) + " Zeichen; ein EPROM-Bereich braucht "
                                           + std::to_string(kCharactersPerTable) + ".");
    error.letter_ = letter;
    return error;
}

// The wording comes from CodeCellRefusal(); record and field are kept exactly as the run counts
// them, from 0.
EpromError EpromError::fieldOutOfRange(char letter, int record, int field, std::string_view text)
{
    EpromError error(Kind::FieldOutOfRange, CodeCellRefusal(letter, record, field, text));
    error.letter_ = letter;
    error.record_ = record;
    error.field_ = field;
    return error;
}

EpromError EpromError::fileFailed(Kind kind, const std::string& file, int errorNumber)
{
    // Here the new file is already in place, so the wording for a failed replacement would be
    // untrue; only its survival of a power cut is in doubt.
    if (kind == Kind::DirectorySyncFailed) {
        EpromError error(kind, "Die Datei " + Quoted(file)
                                   + " ist ersetzt, aber ihr Verzeichnis lässt sich "
                                     "nicht auf den Datenträger schreiben: "
                                   + WriteErrorText(errorNumber)
                                   + ". Nach einem Stromausfall kann die alte Datei wieder da sein.");
        error.file_ = file;
        return error;
    }
    // Every kind not tested here reads "ersetzen", so callers must pass a file kind.
    const char* what = kind == Kind::CreateFailed ? "anlegen" : kind == Kind::WriteFailed ? "schreiben" : "ersetzen";
    EpromError error(kind, "Die Datei " + Quoted(file) + " lässt sich nicht " + what + ": "
                               + WriteErrorText(errorNumber) + ".");
    error.file_ = file;
    return error;
}

EpromError EpromError::fileFailed(const FileError& error)
{
    using Step = FileError::Step;
    // Steps that merely break keep WriteFailed, so a failed Sync or Lock counts as a write
    // failure. The switch has no default label, which lets the compiler warn about an unhandled
    // step.
    Kind kind = Kind::WriteFailed;
    switch (error.step()) {
    case Step::Examine:
    case Step::CreateTemporary:
    case Step::Link: kind = Kind::CreateFailed; break;
    case Step::CheckWritable: // the old image is read-only
    case Step::Rename: kind = Kind::ReplaceFailed; break;
    case Step::SyncDirectory: kind = Kind::DirectorySyncFailed; break;
    case Step::Open:
    case Step::Read:
    case Step::Write:
    case Step::SetMode:
    case Step::Sync:
    case Step::WriteStraight:
    case Step::Lock: break;
    }
    return fileFailed(kind, error.file(), error.errorNumber());
}

} // namespace lum
