/*
 * Turns a failed file operation into an exception with a kind to branch on and a German message
 * for the user. The public constructor derives the kind from the step and errno, while the named
 * factories set it directly for conditions that no single errno expresses. Both ways end in the
 * private constructor, which has the message composed. The parts are kept as well, so that
 * message() can compose it again with another noun.
 */
#include "common/file_error.hpp"

#include "common/quoted.hpp"
#include "common/system_error_text.hpp"

#include <cerrno>

namespace lum {
namespace {

using Kind = FileError::Kind;
using Step = FileError::Step;

bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }
bool IsNoSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// The reading steps and SyncDirectory are settled by the step, with errno consulted only for Open.
// The writing steps leave the switch and are sorted by errno: Write with ENOSPC gives DiskFull,
// Rename with EACCES gives ReadOnly, and Sync with EIO gives WriteFailed.
Kind KindOf(Step step, int error)
{
    switch (step) {
    // ENOTDIR means that a part of the path before its last name is not a directory, so no file
    // can be there either.
    case Step::Open: return error == ENOENT || error == ENOTDIR ? Kind::Missing : Kind::NotReadable;
    case Step::Examine:
    case Step::Read: return Kind::NotReadable;
    case Step::SyncDirectory: return Kind::DirectoryNotSynced;
    default: break;
    }
    // EINTR counts as Busy only for the lock, where a signal broke off the wait. Other lock errors
    // go on to the tests below.
    if (step == Step::Lock && (error == EWOULDBLOCK || error == EINTR))
        return Kind::Busy;
    if (IsRefusal(error))
        return Kind::ReadOnly;
    if (IsNoSpace(error))
        return Kind::DiskFull;
    return Kind::WriteFailed;
}

// What was being done, for a failure whose cause the user cannot act on.
const char* StepText(Step step)
{
    switch (step) {
    case Step::CheckWritable: return "Prüfen der Zugriffsrechte";
    case Step::CreateTemporary: return "Anlegen der temporären Datei";
    case Step::SetMode: return "Setzen der Zugriffsrechte";
    case Step::Sync: return "Sichern auf den Datenträger";
    case Step::Rename: return "Ersetzen der Datei";
    case Step::Link: return "Anlegen der Datei";
    case Step::Lock: return "Sperren der Datei";
    default: return "Schreiben";
    }
}

// sizeLimit has two meanings: a number of bytes for TooLarge and the seconds waited for Busy. The
// other kinds ignore it.
std::string Describe(std::string_view noun, Kind kind, Step step, const std::string& file, int errorNumber,
                     std::uint64_t sizeLimit)
{
    std::string head(noun);
    head += ' ';
    head += Quoted(file);
    switch (kind) {
    case Kind::Missing: return head + " ist nicht vorhanden.";
    case Kind::NotAFile:
        // The same kind stands for a failed read and a refused save, and only the step tells which
        // sentence fits.
        if (step == Step::CheckWritable)
            return head + " kann nicht gespeichert werden: an ihrer Stelle steht "
                   + (errorNumber == EISDIR ? "ein Verzeichnis" : "ein Gerät, das nicht beschrieben wird") + ".";
        return head + " kann nicht gelesen werden: "
               + (errorNumber == EISDIR ? SystemErrorText(EISDIR) : "an ihrer Stelle steht keine gewöhnliche Datei")
               + ".";
    case Kind::Busy:
        return head
               + " kann nicht gespeichert werden: Ein anderes LUM-Programm speichert sie gerade und hat sie "
                 "nach "
               + std::to_string(sizeLimit)
               + " Sekunden noch nicht freigegeben. Es wurde nichts "
                 "geschrieben; bitte später noch einmal versuchen.";
    case Kind::NotReadable: return head + " kann nicht gelesen werden: " + SystemErrorText(errorNumber) + ".";
    case Kind::TooLarge:
        return head + " ist größer als " + std::to_string(sizeLimit) + " Bytes und wird nicht gelesen.";
    case Kind::DirectoryNotSynced:
        return head
               + " ist gespeichert, aber das Verzeichnis lässt sich nicht auf den Datenträger "
                 "schreiben: "
               + SystemErrorText(errorNumber) + ". Nach einem Stromausfall kann die alte Fassung wieder da sein.";
    // ReadOnly, DiskFull and WriteFailed remain. They share one sentence frame and differ in the
    // reason put into it.
    default: break;
    }
    std::string why;
    if (kind == Kind::ReadOnly)
        why = "Die Datei oder ihr Ordner ist schreibgeschützt.";
    else if (kind == Kind::DiskFull)
        why = "Auf dem Datenträger ist kein Platz mehr frei.";
    else
        why = std::string("Fehler beim ") + StepText(step) + " (" + SystemErrorText(errorNumber) + ").";
    // Each reason ends in a full stop, which is cut off here so that the sentence can go on: "...
    // kein Platz mehr frei; was davor stand, ...". A device or pipe cannot take back what it has
    // received, so the closing words about an unchanged file would not hold.
    if (step == Step::WriteStraight)
        return head + " kann nicht vollständig geschrieben werden: " + why.substr(0, why.size() - 1)
               + "; was davor stand, ist schon ausgegeben.";
    return head + " kann nicht gespeichert werden: " + why + " Die Datei auf dem Datenträger ist unverändert.";
}

} // namespace

FileError::FileError(Step step, std::string file, int errorNumber)
    : FileError(KindOf(step, errorNumber), step, std::move(file), errorNumber, 0)
{}

// The base class is initialised before the members, so Describe reads file before it is moved into
// file_. Moving it any earlier would leave the name out of the message.
FileError::FileError(Kind kind, Step step, std::string file, int errorNumber, std::uint64_t sizeLimit)
    : LumError(Describe("Die Datei", kind, step, file, errorNumber, sizeLimit)), kind_(kind), step_(step),
      file_(std::move(file)), errorNumber_(errorNumber), sizeLimit_(sizeLimit)
{}

FileError FileError::notAFile(std::string file, bool directory)
{
    return FileError(Kind::NotAFile, Step::Examine, std::move(file), directory ? EISDIR : 0, 0);
}

FileError FileError::notWritable(std::string file, bool directory)
{
    // ENODEV only marks "not a directory" here; Describe tests for EISDIR and words everything
    // else as a device.
    return FileError(Kind::NotAFile, Step::CheckWritable, std::move(file), directory ? EISDIR : ENODEV, 0);
}

FileError FileError::busy(std::string file, std::uint64_t waitedSeconds)
{
    // The seconds travel in the sizeLimit parameter, where Describe picks them up for this kind.
    return FileError(Kind::Busy, Step::Lock, std::move(file), EWOULDBLOCK, waitedSeconds);
}

FileError FileError::tooLarge(std::string file, std::uint64_t sizeLimit)
{
    return FileError(Kind::TooLarge, Step::Examine, std::move(file), EFBIG, sizeLimit);
}

std::string FileError::message(std::string_view noun) const
{
    return Describe(noun, kind_, step_, file_, errorNumber_, sizeLimit_);
}

} // namespace lum
