/*
 * Wraps a tool's work so that each tool answers help, version and errors alike. Requests for help
 * or version are served before the work starts; otherwise its exceptions become a message on
 * standard error and an exit status. That status then passes through a check of the output before
 * it is returned.
 */
#include "common/command_line_tool.hpp"

#include "common/command_line.hpp"
#include "common/lum_error.hpp"
#include "common/program_output.hpp"

#include <algorithm>
#include <iostream>

namespace lum {
namespace {

// Looks at the raw arguments, so "--help" counts even where it stands as the value of another
// option.
bool AsksFor(const std::vector<std::string>& arguments, std::string_view shortName, std::string_view longName)
{
    return std::any_of(arguments.begin(), arguments.end(),
                       [&](const std::string& argument) { return argument == shortName || argument == longName; });
}

int Answer(const CommandLineTool& tool, const std::vector<std::string>& arguments,
           const std::function<int(const std::vector<std::string>&)>& work)
{
    if (AsksFor(arguments, "-h", "--help")) {
        std::cout << tool.help;
        return kExitDone;
    }
    if (AsksFor(arguments, "-V", "--version")) {
        std::cout << ToolVersionText(tool.name);
        return kExitDone;
    }
    try {
        // UsageError is a LumError, so its handler must come first or the pointer to the help
        // would be lost.
        return work(arguments);
    } catch (const UsageError& error) {
        std::cerr << tool.name << ": " << error.what() << "\nHilfe: " << tool.name << " --help\n";
        return kExitWrongCall;
    } catch (const LumError& error) {
        std::cerr << tool.name << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << tool.name << ": Unerwarteter Fehler: " << error.what() << "\n";
    }
    return kExitFailed;
}

} // namespace

std::string ToolVersionText(std::string_view name)
{
    // LUM_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
    return std::string(name) + " (LUM – Punktmatrixanzeige) " LUM_VERSION "\n";
}

int RunCommandLineTool(const CommandLineTool& tool, const std::vector<std::string>& arguments,
                       const std::function<int(const std::vector<std::string>&)>& work)
{
    return StatusWithOutputChecked(Answer(tool, arguments, work), tool.name);
}

} // namespace lum
