#pragma once

#include <string>
#include <vector>

namespace lum::test {

struct CommandResult {
    int exitCode = -1;
    std::string output; // standard output only
};

// Runs a program directly (no shell), waits for it and returns its standard output.
CommandResult RunCommand(const std::vector<std::string>& argv);

// Whether a program of that name lies in a folder of PATH.
bool IsOnPath(const std::string& program);

} // namespace lum::test
