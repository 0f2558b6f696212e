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

} // namespace lum::test
