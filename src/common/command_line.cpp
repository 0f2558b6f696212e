/*
 * Sorts the arguments of a call into values, flags and positionals in one pass, all inside the
 * constructor; the later lookups only read the result. Whichever spelling the user typed, an entry
 * is filed under the option's main name, so duplicates are found across aliases and callers ask by
 * one name. The first mistake throws UsageError, so no half-read object comes into being. Ranges
 * of numbers are checked only when number() is called.
 */
#include "common/command_line.hpp"

#include "common/quoted.hpp"

#include <charconv>

namespace lum {
namespace {

// The pointer leads into the caller's list and holds only while that list does. If two options
// share a spelling, the earlier one wins.
const CommandOption* FindOption(const std::vector<CommandOption>& options, const std::string& spelling)
{
    for (const CommandOption& option : options) {
        if (option.name == spelling)
            return &option;
        for (const std::string& alias : option.aliases)
            if (alias == spelling)
                return &option;
    }
    return nullptr;
}

bool IsOption(const std::string& argument, CommandLine::Positionals positionals)
{
    // With positionals refused, a lone "-" counts as an option too and fails as unknown unless the
    // tool lists it.
    if (positionals == CommandLine::Positionals::Refused)
        return !argument.empty() && argument[0] == '-';
    // "-" alone names standard input or output where a file is asked for.
    return argument.size() >= 2 && argument[0] == '-';
}

std::vector<CommandOption> OptionsOf(const std::set<std::string>& valueOptions, const std::set<std::string>& flags)
{
    std::vector<CommandOption> options;
    for (const std::string& name : valueOptions)
        options.push_back({name, CommandOption::Takes::Value,
                           name == "--output" ? std::vector<std::string>{"-o"} : std::vector<std::string>{}});
    for (const std::string& name : flags)
        options.push_back({name, CommandOption::Takes::Nothing});
    return options;
}

} // namespace

CommandLine::CommandLine(const std::vector<std::string>& arguments, const std::vector<CommandOption>& options,
                         Positionals positionals)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string spelling = arguments[i];
        if (!IsOption(spelling, positionals)) {
            if (positionals == Positionals::Refused)
                throw UsageError("Unerwartetes Argument " + Quoted(spelling) + ".");
            positional_.push_back(spelling);
            continue;
        }
        std::optional<std::string> value;
        // Only the first "=" splits, so "--name=a=b" gives the value "a=b". Short spellings are
        // not split: "-o=x" is looked up whole.
        if (const std::size_t equals = spelling.find('=');
            equals != std::string::npos && spelling.rfind("--", 0) == 0) {
            value = spelling.substr(equals + 1);
            spelling.resize(equals);
        }
        const CommandOption* option = FindOption(options, spelling);
        // Quotes the argument as typed, because spelling may have lost its "=value" part by now.
        if (!option)
            throw UsageError("Unbekannte Option " + Quoted(arguments[i]) + ".");
        const std::string& name = option->name;
        if (option->takes == CommandOption::Takes::Nothing) {
            // "--flag=" is refused as well: the value is empty but present.
            if (value)
                throw UsageError("Die Option " + Quoted(name) + " nimmt keinen Wert.");
            if (!flags_.insert(name).second)
                throw UsageError("Die Option " + Quoted(name) + " ist mehrfach angegeben.");
            continue;
        }
        if (values_.contains(name))
            throw UsageError("Die Option " + Quoted(name) + " ist mehrfach angegeben.");
        if (!value) {
            if (i + 1 == arguments.size())
                throw UsageError("Die Option " + Quoted(name) + " braucht einen Wert.");
            // The next argument is taken whatever it looks like, so "--name -5" gives "-5".
            // Advancing i keeps it from being read again as an option.
            value = arguments[++i];
        }
        if (value->empty() && option->takes == CommandOption::Takes::Value)
            throw UsageError("Die Option " + Quoted(name) + " braucht einen Wert.");
        values_.emplace(name, *value);
    }
}

// The list made here lives until the delegated constructor returns; that suffices, since names and
// values are copied into the members.
CommandLine::CommandLine(const std::vector<std::string>& arguments, const std::set<std::string>& valueOptions,
                         const std::set<std::string>& flags)
    : CommandLine(arguments, OptionsOf(valueOptions, flags))
{}

std::optional<std::string> CommandLine::value(const std::string& name) const
{
    const auto found = values_.find(name);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> CommandLine::number(const std::string& name, int lowest, int highest) const
{
    const auto text = value(name);
    if (!text)
        return std::nullopt;
    int number = 0;
    // from_chars accepts no leading blank or "+" and reports overflow as an error. It stops at the
    // first character that does not fit, so "12x" is caught only by comparing end with the end of
    // the text.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    if (error != std::errc() || end != text->data() + text->size() || number < lowest || number > highest)
        throw UsageError("Die Option " + Quoted(name) + " braucht eine Zahl von " + std::to_string(lowest) + " bis "
                         + std::to_string(highest) + ", nicht " + Quoted(*text) + ".");
    return number;
}

} // namespace lum
