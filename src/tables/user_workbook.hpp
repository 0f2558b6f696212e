#pragma once

#include "common/data_places.hpp"
#include "tables/workbook_file.hpp"

#include <string>

namespace lum {

// Makes sure that the workbook the user works on, places.workbook(), exists. An
// installed program starts with an empty user directory: the directory is made and the
// delivered workbook copied into it. A workbook that is there already is never replaced,
// not even one that another start of the program put there during the copy. Run from
// the build tree (places.installed() is false) nothing happens: the build put the
// workbook beside the program.
// Returns true when it made the copy. Throws LumError with a German message when the
// directory cannot be made, the delivered workbook is missing or unreadable, or the copy
// cannot be written (a read-only directory, a full disk); nothing is left behind then.
bool ProvideUserWorkbook(const DataPlaces& places, const FileCalls& calls = SystemFileCalls());

// The workbook of the running program, provided as above: what the command-line tools
// read when no workbook is named. Throws LumError.
std::string ProvidedWorkbookOfThisProgram();

} // namespace lum
