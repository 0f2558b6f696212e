/*
 * Sorts the arguments of a call in one pass from left to right into flags, options with values and
 * positional arguments. The constructor does all the checking and throws at the first argument
 * that does not fit, so the lookups only read what it has stored.
 */
#include "common/command_line.hpp"

#include "common/quoted.hpp"

namespace lum {

CommandLine::CommandLine(const std::vector<std::string>& arguments,
                         const std::set<std::string>& valueOptions, const std::set<std::string>& flags)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        if (name == "-o")
            name = "--output";
        if (name.size() < 2 || name[0] != '-' || name == "-") {
            positional_.push_back(arguments[i]);
            continue;
        }
        std::optional<std::string> value;
        // Only names with two dashes are split, and at the first "=": "--output=a=b" gives the
        // value "a=b", while "-o=x" stays whole as a name.
        if (const std::size_t equals = name.find('='); equals != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (flags.contains(name)) {
            if (value)
                throw UsageError("Die Option " + Quoted(name) + " nimmt keinen Wert.");
            if (!flags_.insert(name).second)
                throw UsageError("Die Option " + Quoted(name) + " ist mehrfach angegeben.");
            continue;
        }
        if (!valueOptions.contains(name))
            throw UsageError("Unbekannte Option " + Quoted(arguments[i]) + ".");
        if (values_.contains(name))
            throw UsageError("Die Option " + Quoted(name) + " ist mehrfach angegeben.");
        if (!value) {
            if (i + 1 == arguments.size())
                throw UsageError("Die Option " + Quoted(name) + " braucht einen Wert.");
            // The next argument is taken even if it begins with a dash; ++i keeps the loop from
            // reading it again.
            value = arguments[++i];
        }
        // Catches both "--name=" and an empty argument after the name.
        if (value->empty())
            throw UsageError("Die Option " + Quoted(name) + " braucht einen Wert.");
        values_.emplace(name, *value);
    }
}

std::optional<std::string> CommandLine::value(const std::string& name) const
{
    const auto found = values_.find(name);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

} // namespace lum
