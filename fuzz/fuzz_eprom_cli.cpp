// Feeds argument vectors to the option parser of lum-eprom. Options it accepts must name
// one table per bank of the EPROM type and no more, and an offset only for a
// comparison; only UsageError and ConvertError may leave.
#include "argument_vector.hpp"
#include "fuzz_support.hpp"

#include "common/command_line.hpp"
#include "convert/convert_error.hpp"
#include "eprom/cli/eprom_cli_options.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using lum::fuzz::Fail;

bool Given(const std::vector<std::string>& arguments, const std::string& option)
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return argument == option || argument.starts_with(option + "=");
    });
}

void Check(const std::vector<std::string>& arguments, const lum::EpromCliOptions& options)
{
    const int banks = options.type.bankCount();
    if (banks != 4 && banks != 8 && banks != 16)
        Fail();
    if (options.bankLetters.size() != static_cast<std::size_t>(banks)
        || !std::all_of(options.bankLetters.begin(), options.bankLetters.end(),
                        [](char c) { return c >= 'A' && c <= 'Z'; }))
        Fail();
    if (!Given(arguments, "--banks") && options.bankLetters != std::string(static_cast<std::size_t>(banks), 'A'))
        Fail();
    if (options.verify && options.output)
        Fail(); // a comparison writes nothing
    if (options.dumpOffset != 0 && !options.verify)
        Fail(); // an offset belongs to a comparison only
    if (options.format == lum::DumpFormat::Auto || (!options.formatGiven && options.format != lum::DumpFormat::Binary))
        Fail(); // a format given names one; none given leaves the binary image
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> arguments = lum::fuzz::ArgumentVector({data, size});
    try {
        Check(arguments, lum::ParseEpromCliOptions(arguments));
    } catch (const lum::UsageError&) {
    } catch (const lum::ConvertError&) {}
    return 0;
}
