/*
 * Checks how CommandLine reads an argument list against a table of options: which values, flags
 * and positional arguments come out, and which message a refused call gets. Parsing and checking
 * happen in the constructor, so the accepting tests query a finished object while the refusing
 * test expects the constructor to throw UsageError. The option table is shared by the tests;
 * whether file arguments are allowed is chosen per object.
 */
#include "common/command_line.hpp"

#include <gtest/gtest.h>

#include <map>

namespace lum {
namespace {

using Arguments = std::vector<std::string>;
using Takes = CommandOption::Takes;

// Options as lum-eprom declares them: "-o" is the name messages use, an empty bank list
// is left to the tool, and no argument outside the options is taken.
const std::vector<CommandOption> kOptions{
    {"--type"},
    {"--banks", Takes::ValueOrEmpty},
    {"-o", Takes::Value, {"--output"}},
    {"--force", Takes::Nothing},
};

TEST(CommandLine, ReadsAnOptionTableByTheOptionsNames)
{
    // A row lists just the options that must have a value; the loop expects the others to be
    // unset. Values are keyed by the main name, so "--output=x.bin" is looked up as "-o".
    const struct {
        const char* name;
        Arguments arguments;
        std::map<std::string, std::string> values;
        bool force;
    } cases[] = {
        {"both spellings of a value",
         {"--type", "27256", "-o", "x.bin"},
         {{"--type", "27256"}, {"-o", "x.bin"}},
         false},
        {"an alias with =", {"--output=x.bin", "--force"}, {{"-o", "x.bin"}}, true},
        {"a value that looks like an option", {"--type", "--force"}, {{"--type", "--force"}}, false},
        {"an empty value where the tool judges it", {"--banks="}, {{"--banks", ""}}, false},
        {"nothing", {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line(c.arguments, kOptions, CommandLine::Positionals::Refused);
        // Asks for the three value options in every row, so a value that lands under the wrong
        // name is noticed.
        for (const char* name : {"--type", "--banks", "-o"}) {
            const auto expected = c.values.find(name);
            // An unset option and an empty value are different answers: "--banks=" must give an
            // optional holding "", while a row without "--banks" must give nullopt.
            EXPECT_EQ(line.value(name),
                      expected == c.values.end() ? std::nullopt : std::optional<std::string>(expected->second))
                << name;
        }
        EXPECT_EQ(line.flag("--force"), c.force);
        EXPECT_TRUE(line.positional().empty());
    }
}

TEST(CommandLine, RefusesWhatTheTableDoesNotAllow)
{
    // The messages name an option by its main name, so "--output" with an empty value is reported
    // as "-o". An unknown option is quoted as typed, with its value: "--schnell=ja".
    const struct {
        Arguments arguments;
        CommandLine::Positionals positionals;
        const char* message;
    } cases[] = {
        {{"--output", ""}, CommandLine::Positionals::Refused, "Die Option „-o“ braucht einen Wert."},
        {{"-o", "a", "--output", "b"}, CommandLine::Positionals::Refused, "Die Option „-o“ ist mehrfach angegeben."},
        {{"--type="}, CommandLine::Positionals::Refused, "Die Option „--type“ braucht einen Wert."},
        {{"--banks"}, CommandLine::Positionals::Refused, "Die Option „--banks“ braucht einen Wert."},
        {{"--force=yes"}, CommandLine::Positionals::Refused, "Die Option „--force“ nimmt keinen Wert."},
        // Refused where it stands, before a later unknown option.
        {{"LUM-COD", "--schnell"}, CommandLine::Positionals::Refused, "Unerwartetes Argument „LUM-COD“."},
        {{""}, CommandLine::Positionals::Refused, "Unerwartetes Argument „“."},
        // Without file arguments, "-" is no standard stream but a mistyped option.
        {{"-"}, CommandLine::Positionals::Refused, "Unbekannte Option „-“."},
        {{"--schnell=ja", "LUM-COD"}, CommandLine::Positionals::Taken, "Unbekannte Option „--schnell=ja“."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            // The object is dropped at once, because the refusal has to come from the constructor
            // and not from a later query.
            CommandLine(c.arguments, kOptions, c.positionals);
            // ADD_FAILURE does not leave the test, so the remaining rows still run after a wrongly
            // accepted one.
            ADD_FAILURE() << "accepted: " << ::testing::PrintToString(c.arguments);
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(CommandLine, TakesFileArgumentsWhereTheToolWantsThem)
{
    // Without a third argument positionals are taken. Options may stand between them: "--type"
    // consumes "2764", and the rest keep their order, with "-" counted as a file argument.
    const CommandLine line({"a.txt", "--type", "2764", "-", "b.txt"}, kOptions);
    EXPECT_EQ(line.positional(), (Arguments{"a.txt", "-", "b.txt"}));
    EXPECT_EQ(line.value("--type"), "2764");
}

} // namespace
} // namespace lum
