// Feeds argument vectors to the option parsers of lum-table, as its main function does:
// "firmware" first goes to the firmware call, anything else to the table call. A call
// they accept must hold only values the tool can carry out; only UsageError and
// ConvertError may leave.
#include "argument_vector.hpp"
#include "fuzz_support.hpp"

#include "common/command_line.hpp"
#include "common/eprom_bank.hpp"
#include "common/playback_speed_bar.hpp"
#include "convert/c_identifier.hpp"
#include "convert/cli/table_call.hpp"
#include "convert/convert_error.hpp"
#include "convert/firmware_call.hpp"
#include "convert/module_wiring.hpp"
#include "convert/running_text.hpp"
#include "convert/sheet_geometry.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using lum::fuzz::Fail;

bool Within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }
// An option that was not given passes; only a value that is there must lie in the range, both ends
// included.
bool Within(const std::optional<int>& value, int lowest, int highest)
{
    return !value || Within(*value, lowest, highest);
}
// Finds an option standing alone or joined to its value: "--range" and "--range=0-9" both count
// for "--range", "--ranges" does not.
bool Given(const std::vector<std::string>& arguments, const std::string& option)
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return argument == option || argument.starts_with(option + "=");
    });
}
// An empty string passes, since there is no letter to refuse, so callers that need at least one
// letter test the size themselves.
bool IsLetters(const std::string& letters, bool allowSkip)
{
    return std::all_of(letters.begin(), letters.end(),
                       [&](char c) { return (c >= 'A' && c <= 'Z') || (allowSkip && c == '-'); });
}

// Aborts at the first rule an accepted call breaks. Help and Text return early, before the lines
// that dereference call.format, so those two commands are checked without relying on a format.
void CheckTableCall(const std::vector<std::string>& arguments, const lum::TableCall& call)
{
    using lum::TableCommand;
    if (call.command == TableCommand::Help) {
        if (!Given(arguments, "-h") && !Given(arguments, "--help"))
            Fail(); // help without being asked for it
        return;
    }
    if (call.range.first > call.range.last)
        Fail();
    // Without the option the range must still be the full 0 to 255; a narrower one would mean the
    // parser made it up.
    if (!Given(arguments, "--range") && (call.range.first != 0 || call.range.last != 255))
        Fail();
    if (!Within(call.dotSize, lum::kMinDotSize, lum::kMaxDotSize))
        Fail();
    if (call.command == TableCommand::Text) {
        // Text takes exactly one table: "A" passes, while "AB", "-" and an empty string fail.
        if (call.tables.size() != 1 || !IsLetters(call.tables, false))
            Fail();
        if (!Within(call.modules, 1, lum::kMaxModules)
            || !Within(call.speed, lum::PlaybackSpeedBar::kMin, lum::PlaybackSpeedBar::kMax))
            Fail();
        return;
    }
    if ((call.command == TableCommand::Export && !call.format->writes())
        || (call.command == TableCommand::Import && !call.format->reads()))
        Fail();
    // Formats with banks name their tables in bankTables and leave tables empty; the others do the
    // reverse. A '-' is allowed only in bankTables and counts towards the bank limit like a
    // letter, so "A-C" takes three places.
    if (call.format->applies(lum::FormatOption::Banks)) {
        if (call.bankTables.empty() || call.bankTables.size() > static_cast<std::size_t>(lum::kMaxBankCount)
            || !IsLetters(call.bankTables, true) || !call.tables.empty())
            Fail();
    } else {
        // A dump offset has a meaning only with banks, so it must have stayed zero here.
        if (call.tables.empty() || !IsLetters(call.tables, false) || call.dumpOffset != 0)
            Fail();
        if (call.command == TableCommand::Import && call.tables.size() != 1)
            Fail();
    }
    if (!Within(call.threshold, 0, 255) || !Within(call.pixelSize, 4, 64) || !Within(call.baselineRow, 0, 7)
        || !Within(call.columnOffset, 0, 7))
        Fail();
    if (call.command == TableCommand::Import && call.output)
        Fail(); // an import writes no file of its own
    // The counterpart of the import rule above: an export reads no input file and must not carry
    // the force flag.
    if (call.command == TableCommand::Export && (call.force || !call.input.empty()))
        Fail();
}

// Same scheme as CheckTableCall, but a help call is let through without looking for the option
// among the arguments, which are not passed in.
void CheckFirmwareCall(const lum::FirmwareCall& call)
{
    if (call.help)
        return;
    const lum::FirmwareContent& content = call.content;
    // A test picture shows no table, so its table letter is not looked at; each other kind needs
    // one from A to Z.
    if (content.kind != lum::FirmwareContentKind::TestPicture && !(content.table >= 'A' && content.table <= 'Z'))
        Fail();
    if (!Within(content.layout.modules, 1, lum::kMaxModules) || !Within(content.stepMilliseconds, 1, 5000)
        || !Within(content.first, 0, 255) || !Within(content.last, 0, 255))
        Fail();
    const lum::FirmwareTarget& target = call.target;
    if (!lum::IsCIdentifier(target.name) || call.folder.empty())
        Fail();
    const lum::ModuleWiring& wiring = target.wiring;
    if (!Within(wiring.intensity, 0, lum::kMaxIntensity) || !Within(wiring.arduinoCsPin, 0, 69)
        || !Within(wiring.csBit, 0, 7))
        Fail();
    // Both ends are allowed: 1000000 and 32000000 pass, 999999 fails.
    if (target.clockHz < 1000000 || target.clockHz > 32000000)
        Fail();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> arguments = lum::fuzz::ArgumentVector({data, size});
    try {
        // The size test comes first because arguments[0] must not be read from an empty vector,
        // which goes to the table parser instead. The word "firmware" itself is cut off before its
        // parser sees the rest. Failed checks abort rather than throw, so the handlers below
        // cannot swallow them.
        if (!arguments.empty() && arguments[0] == "firmware")
            CheckFirmwareCall(lum::ParseFirmwareCall({arguments.begin() + 1, arguments.end()}));
        else
            CheckTableCall(arguments, lum::ParseTableCall(arguments));
    } catch (const lum::UsageError&) {
    } catch (const lum::ConvertError&) {}
    return 0;
}
