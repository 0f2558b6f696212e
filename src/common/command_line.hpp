#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lum {

// A call that cannot be carried out as written; what() is the German message.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of a command-line call: "--name VALUE", "--name=VALUE", flags, and the
// arguments that are no options. Each option may be given once.
class CommandLine {
public:
    // valueOptions take a value, flags none; "-o" is short for "--output". Throws
    // UsageError for an unknown option, one given twice, or a value left out.
    CommandLine(const std::vector<std::string>& arguments, const std::set<std::string>& valueOptions,
                const std::set<std::string>& flags);

    std::optional<std::string> value(const std::string& name) const;
    bool flag(const std::string& name) const { return flags_.contains(name); }
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positional_;
};

} // namespace lum
