#pragma once

#include "common/lum_error.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lum {

// A call that cannot be carried out as written; what() is the German message. The
// command-line tools answer it with exit status 2 and a pointer to their help.
class UsageError : public LumError {
public:
    using LumError::LumError;
};

// One option a tool takes. Messages name it by `name`; `aliases` are other spellings
// of the same option ("--output" for "-o").
struct CommandOption {
    enum class Takes {
        Nothing,      // a flag
        Value,        // "--name VALUE" or "--name=VALUE", the value not empty
        ValueOrEmpty, // the same, and an empty value is left to the tool to judge
    };
    std::string name;
    Takes takes = Takes::Value;
    std::vector<std::string> aliases = {};
};

// The options of a command-line call: "--name VALUE", "--name=VALUE", flags, and the
// arguments that are no options. Each option may be given once.
class CommandLine {
public:
    // Whether arguments that are no options belong to the call. Where they do not, any
    // argument that begins with "-" is taken as an option, and any other one is refused
    // where it stands.
    enum class Positionals { Taken, Refused };

    // Throws UsageError for an unknown option, one given twice, a value left out, a value
    // given to a flag, or an argument that is no option where none is taken.
    CommandLine(const std::vector<std::string>& arguments, const std::vector<CommandOption>& options,
                Positionals positionals = Positionals::Taken);
    // valueOptions take a value, flags none; "-o" is short for "--output".
    CommandLine(const std::vector<std::string>& arguments, const std::set<std::string>& valueOptions,
                const std::set<std::string>& flags);

    // Options by their `name`.
    std::optional<std::string> value(const std::string& name) const;
    // The value as a whole number from lowest to highest; nothing when the option is not
    // given. Throws UsageError for anything else.
    std::optional<int> number(const std::string& name, int lowest, int highest) const;
    bool flag(const std::string& name) const { return flags_.contains(name); }
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positional_;
};

} // namespace lum
