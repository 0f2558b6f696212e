#pragma once

#include "common/data_places.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace lum {

// What the arguments of the window program ask for. Without any it opens its windows;
// it answers --help and --version on the terminal and refuses everything else.
struct ProgramCall {
    enum class Kind { Start, Help, Version, Wrong };
    Kind kind = Kind::Start;
    std::string message; // for Wrong: the German message
};

ProgramCall ReadProgramCall(const std::vector<std::string>& arguments);

// The answer to --version: name and version, and where the program's files lie.
// workbookThere tells whether the user's workbook exists yet.
std::string VersionText(const DataPlaces& places, bool workbookThere);

extern const char* const kProgramHelp;

// Answers a call other than Start on the given streams (the help and the version on
// out, a wrong call on error) and returns the exit status: 0, 1 when the places cannot
// be found, 2 for a wrong call.
int AnswerProgramCall(const ProgramCall& call, std::ostream& out, std::ostream& error);

} // namespace lum
