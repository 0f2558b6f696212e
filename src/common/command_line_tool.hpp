#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// The exit statuses of the command-line tools.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;    // a file could not be read or written, a check found differences
inline constexpr int kExitWrongCall = 2; // a UsageError

// What the tools have in common around their own work.
struct CommandLineTool {
    std::string_view name; // "lum-table"
    const char* help;      // the answer to --help
};

// "lum-table (LUM – Punktmatrixanzeige) 2.0", the answer to --version.
std::string ToolVersionText(std::string_view name);

// Runs a tool on the arguments after its name. -h/--help anywhere prints the help,
// otherwise -V/--version anywhere prints the version; else `work` parses and runs the
// call and returns its status. A UsageError is told with a pointer to the help and
// gives kExitWrongCall, any other LumError its message and kExitFailed, a programming
// mistake an "Unerwarteter Fehler" and kExitFailed. The status counts only once the
// output has left the buffers.
int RunCommandLineTool(const CommandLineTool& tool, const std::vector<std::string>& arguments,
                       const std::function<int(const std::vector<std::string>&)>& work);

} // namespace lum
