#include "eprom/eprom_error.hpp"

#include "common/eprom_bank.hpp"
#include "common/system_error_text.hpp"
#include "tables/code_cell.hpp"

#include <cerrno>

namespace lum {
namespace {

std::string quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

} // namespace

EpromError EpromError::sheetMissing(char letter, const std::string& workbookFile)
{
    EpromError error(Kind::SheetMissing,
                     "Die Tabelle " + quoted(std::string(1, letter)) + " fehlt in der Arbeitsmappe "
                         + quoted(workbookFile) + ".");
    error.letter_ = letter;
    error.file_ = workbookFile;
    return error;
}

EpromError EpromError::shortTable(char letter, std::size_t recordCount)
{
    EpromError error(Kind::ShortTable,
                     "Die Tabelle " + quoted(std::string(1, letter)) + " hat nur "
                         + std::to_string(recordCount) + " Zeichen; ein EPROM-Bereich braucht "
                         + std::to_string(kCharactersPerTable) + ".");
    error.letter_ = letter;
    return error;
}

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
    if (kind == Kind::DirectorySyncFailed) {
        EpromError error(kind, "Die Datei " + quoted(file) + " ist ersetzt, aber ihr Verzeichnis lässt sich "
                                   "nicht auf den Datenträger schreiben: " + FileErrorReason(errorNumber)
                                   + ". Nach einem Stromausfall kann die alte Datei wieder da sein.");
        error.file_ = file;
        return error;
    }
    const char* what = kind == Kind::CreateFailed  ? "anlegen"
                       : kind == Kind::WriteFailed ? "schreiben"
                                                   : "ersetzen";
    EpromError error(kind, "Die Datei " + quoted(file) + " lässt sich nicht " + what + ": "
                               + FileErrorReason(errorNumber) + ".");
    error.file_ = file;
    return error;
}

std::string FileErrorReason(int errorNumber)
{
    // Writing is what fails here, so the refusal and the missing folder say so.
    switch (errorNumber) {
    case EACCES:
    case EPERM:
    case EROFS:
        return "keine Schreibberechtigung";
    case ENOENT:
    case ENOTDIR:
        return "Verzeichnis nicht gefunden";
    default:
        return SystemErrorText(errorNumber);
    }
}

} // namespace lum
