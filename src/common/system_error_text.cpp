#include "common/system_error_text.hpp"

#include <cerrno>
#include <cstring>

namespace lum {

std::string SystemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT: return "Datenträger voll";
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case ENOTDIR: return "ein Teil des Pfades ist kein Verzeichnis";
    case EISDIR: return "an ihrer Stelle steht ein Verzeichnis";
    case EFBIG: return "Datei zu groß";
    case EIO: return "Ein-/Ausgabefehler";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case EBUSY:
    case ETXTBSY: return "die Datei wird gerade benutzt";
    case ENOMEM: return "zu wenig Arbeitsspeicher";
    default: return std::strerror(errorNumber);
    }
}

std::string WriteErrorText(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
    case EROFS: return "keine Schreibberechtigung";
    case ENOENT:
    case ENOTDIR: return "Verzeichnis nicht gefunden";
    default: return SystemErrorText(errorNumber);
    }
}

} // namespace lum
