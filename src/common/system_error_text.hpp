#pragma once

#include <string>

namespace lum {

// A German text for an operating-system error number, for messages to the user. The
// common cases have their own wording; the rest fall back to the system's text.
std::string SystemErrorText(int errorNumber);

// The reason a write failed: a refusal and a missing folder are told as what they mean
// for writing ("keine Schreibberechtigung", "Verzeichnis nicht gefunden"); the rest as
// SystemErrorText tells them.
std::string WriteErrorText(int errorNumber);

} // namespace lum
