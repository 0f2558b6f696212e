/*
 * Checks that a FileError derives its kind and its German message from the step that failed and
 * the errno value of the cause. The noun for the file is passed in when the message is asked for,
 * so one error can speak of a workbook, an EPROM image or a plain file. Special situations without
 * an errno value, such as a directory in the file's place or a lock held too long, come from named
 * factory functions.
 */
#include "common/file_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace lum {
namespace {

using Kind = FileError::Kind;
using Step = FileError::Step;

TEST(FileError, TheKindAndTheMessageFollowFromTheStepAndTheCause)
{
    // Closes the message of the failed steps that come before the file is replaced. A failed
    // directory sync and a straight write lack it, because by then the new contents are in place
    // or partly written out.
    const std::string unchanged = " Die Datei auf dem Datenträger ist unverändert.";
    // The same cause can mean different kinds: EIO is WriteFailed at Sync but DirectoryNotSynced
    // at SyncDirectory, where the file is already saved. Different causes can also share one:
    // EDQUOT and ENOSPC both count as DiskFull.
    const struct {
        // For notAFile and notWritable the flag tells whether a directory stands there; false
        // gives the wording for another kind of file or a device. The number given to busy is the
        // waiting time in seconds, quoted in the message.
        FileError error;
        Kind kind;
        const char* noun;
        std::string message;
    } cases[] = {
        {FileError(Step::Open, "LUM-COD", ENOENT), Kind::Missing, "Die Zeichendatei",
         "Die Zeichendatei „LUM-COD“ ist nicht vorhanden."},
        {FileError(Step::Open, "LUM-COD", EACCES), Kind::NotReadable, "Die Arbeitsmappe",
         "Die Arbeitsmappe „LUM-COD“ kann nicht gelesen werden: keine Berechtigung."},
        {FileError::notAFile("LUM-COD", true), Kind::NotAFile, "Die Arbeitsmappe",
         "Die Arbeitsmappe „LUM-COD“ kann nicht gelesen werden: an ihrer Stelle steht ein Verzeichnis."},
        {FileError::notAFile("LUM-COD", false), Kind::NotAFile, "Die Datei",
         "Die Datei „LUM-COD“ kann nicht gelesen werden: an ihrer Stelle steht keine gewöhnliche Datei."},
        {FileError(Step::CreateTemporary, "LUM-COD", EROFS), Kind::ReadOnly, "Die Arbeitsmappe",
         "Die Arbeitsmappe „LUM-COD“ kann nicht gespeichert werden: Die Datei oder ihr Ordner ist "
         "schreibgeschützt."
             + unchanged},
        {FileError(Step::Write, "LUM-COD", EDQUOT), Kind::DiskFull, "Die Arbeitsmappe",
         "Die Arbeitsmappe „LUM-COD“ kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz "
         "mehr frei."
             + unchanged},
        {FileError(Step::Sync, "EPR-COD", EIO), Kind::WriteFailed, "Das EPROM-Abbild",
         "Das EPROM-Abbild „EPR-COD“ kann nicht gespeichert werden: Fehler beim Sichern auf den "
         "Datenträger (Ein-/Ausgabefehler)."
             + unchanged},
        {FileError(Step::SyncDirectory, "EPR-COD", EIO), Kind::DirectoryNotSynced, "Das EPROM-Abbild",
         "Das EPROM-Abbild „EPR-COD“ ist gespeichert, aber das Verzeichnis lässt sich nicht auf den "
         "Datenträger schreiben: Ein-/Ausgabefehler. Nach einem Stromausfall kann die alte Fassung "
         "wieder da sein."},
        {FileError::notWritable("out", true), Kind::NotAFile, "Die Datei",
         "Die Datei „out“ kann nicht gespeichert werden: an ihrer Stelle steht ein Verzeichnis."},
        {FileError::notWritable("sda", false), Kind::NotAFile, "Die Datei",
         "Die Datei „sda“ kann nicht gespeichert werden: an ihrer Stelle steht ein Gerät, das nicht "
         "beschrieben wird."},
        {FileError(Step::WriteStraight, "pipe", ENOSPC), Kind::DiskFull, "Die Datei",
         "Die Datei „pipe“ kann nicht vollständig geschrieben werden: Auf dem Datenträger ist kein Platz "
         "mehr frei; was davor stand, ist schon ausgegeben."},
        {FileError::busy("LUM-COD", 10), Kind::Busy, "Die Arbeitsmappe",
         "Die Arbeitsmappe „LUM-COD“ kann nicht gespeichert werden: Ein anderes LUM-Programm speichert sie "
         "gerade und hat sie nach 10 Sekunden noch nicht freigegeben. Es wurde nichts geschrieben; bitte "
         "später noch einmal versuchen."},
        {FileError(Step::Lock, "LUM-COD", EROFS), Kind::ReadOnly, "Die Arbeitsmappe",
         "Die Arbeitsmappe „LUM-COD“ kann nicht gespeichert werden: Die Datei oder ihr Ordner ist "
         "schreibgeschützt."
             + unchanged},
    };
    for (const auto& c : cases) {
        // The expected message serves as the row's name, since it differs in every row.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.error.kind(), c.kind);
        // Compared in full, so a change of wording in the errors has to be made here as well.
        EXPECT_EQ(c.error.message(c.noun), c.message);
    }
    // what() has no noun to work with and falls back to "Die Datei", which suits callers that know
    // nothing about the file's role.
    EXPECT_EQ(std::string(FileError(Step::Open, "LUM-COD", ENOENT).what()), "Die Datei „LUM-COD“ ist nicht vorhanden.");
}

} // namespace
} // namespace lum
