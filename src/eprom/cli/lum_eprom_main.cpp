// lum-eprom: builds the EPROM image from the character workbook on the command line,
// through the same run as the EPROM window.
#include "common/lum_error.hpp"
#include "common/quoted.hpp"
#include "common/system_error_text.hpp"
#include "convert/eprom_dump.hpp"
#include "eprom/cli/dump_comparison.hpp"
#include "eprom/cli/dump_file.hpp"
#include "eprom/cli/eprom_cli_options.hpp"
#include "eprom/cli/image_text_formats.hpp"
#include "eprom/eprom_image_writer.hpp"
#include "eprom/eprom_run.hpp"
#include "eprom/replacing_file.hpp"
#include "eprom/workbook_record_source.hpp"
#include "tables/user_workbook.hpp"
#include "tables/workbook_store.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace lum {
namespace {

namespace fs = std::filesystem;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

std::string spaced(const std::string& letters)
{
    std::string text;
    for (char letter : letters) {
        if (!text.empty())
            text += ' ';
        text += letter;
    }
    return text;
}

std::string workbookPathOf(const EpromCliOptions& options)
{
    return options.workbook ? *options.workbook : ProvidedWorkbookOfThisProgram();
}

int build(const EpromCliOptions& options)
{
    const std::string workbookPath = workbookPathOf(options);
    const std::string outputPath = options.output
        ? *options.output
        : (fs::path(workbookPath).parent_path() / DefaultImageName(options.format)).string();

    // A build tool never replaces its own input.
    std::error_code error;
    if (fs::equivalent(workbookPath, outputPath, error))
        throw LumError("Die Zieldatei " + Quoted(outputPath) + " ist die Arbeitsmappe selbst; sie bleibt unverändert.");

    // Read through the same table model as the windows; nothing is written to it.
    const std::shared_ptr<WorkbookStore> workbook = WorkbookStore::open(workbookPath);
    WorkbookRecordSource source(*workbook);
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return options.bankLetters.at(static_cast<std::size_t>(bank)); };

    std::size_t written = 0;
    if (outputPath == "-") {
        // Standard output: the image alone, for a pipe into a programmer's software.
        EpromImageBuffer image;
        EpromRun(options.type, source, image, hooks).runToEnd();
        const std::vector<std::uint8_t> content =
            options.format == ImageFormat::Binary ? image.bytes() : FormatImage(image.bytes(), options.format);
        std::cout.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return 0;
    }
    if (options.format == ImageFormat::Binary) {
        EpromImageWriter writer(outputPath);
        EpromRun(options.type, source, writer, hooks).runToEnd();
        writer.commit();
        written = writer.bytes().size();
    } else {
        ReplacingFile file(outputPath);
        EpromImageBuffer image;
        EpromRun(options.type, source, image, hooks).runToEnd();
        const std::vector<std::uint8_t> content = FormatImage(image.bytes(), options.format);
        file.write(content);
        file.commit();
        written = image.bytes().size();
    }
    std::cout << Quoted(outputPath) << " geschrieben: " << written << " Bytes für den "
              << options.type.chipName() << ", Bänke " << spaced(options.bankLetters) << ".\n";
    return 0;
}

DumpFormat dumpFormatOf(const EpromCliOptions& options)
{
    if (!options.formatGiven)
        return DumpFormat::Auto;
    switch (options.format) {
    case ImageFormat::IntelHex:
        return DumpFormat::IntelHex;
    case ImageFormat::MotorolaSRecord:
        return DumpFormat::MotorolaSRecord;
    case ImageFormat::Binary:
        break;
    }
    return DumpFormat::Binary;
}

std::string sizeText(EpromType type)
{
    return std::string(type.chipName()) + " (" + std::to_string(type.imageSize()) + " Bytes)";
}

// Compares a dump read back from a programmed EPROM with the image the workbook gives,
// built in memory by the same run as a build. 0 when they are the same, 1 otherwise.
int verify(const EpromCliOptions& options)
{
    const std::string& dumpPath = *options.verify;
    const EpromDump dump = ReadEpromDump(ReadDumpFile(dumpPath), dumpFormatOf(options), dumpPath);
    if (dump.type != options.type)
        throw LumError("Der Abzug " + Quoted(dumpPath) + " passt zu einem " + sizeText(dump.type) + ", gewählt ist aber der "
                       + sizeText(options.type) + ".");

    const std::shared_ptr<WorkbookStore> workbook = WorkbookStore::open(workbookPathOf(options));
    WorkbookRecordSource source(*workbook);
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return options.bankLetters.at(static_cast<std::size_t>(bank)); };
    EpromImageBuffer image;
    EpromRun(options.type, source, image, hooks).runToEnd();

    const DumpDifferences differences = CompareWithImage(image.bytes(), dump.bytes, options.bankLetters);
    for (const std::string& line : differences.lines)
        std::cout << line << "\n";
    const std::string choice = std::string(options.type.chipName()) + ", Bänke " + spaced(options.bankLetters);
    if (differences.count == 0) {
        std::cout << Quoted(dumpPath) << " gleicht dem Abbild: " << dump.bytes.size() << " Bytes für den " << choice
                  << ".\n";
        return 0;
    }
    std::cout << Quoted(dumpPath) << " weicht vom Abbild ab: " << differences.count << " von " << dump.bytes.size()
              << " Bytes verschieden (" << choice << ").\n";
    return kExitFailure;
}

int run(int argc, char** argv)
{
    EpromCliOptions options;
    try {
        options = ParseEpromCliOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EpromUsageError& error) {
        std::cerr << "lum-eprom: " << error.what() << "\nHilfe: lum-eprom --help\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kEpromCliHelp;
        return 0;
    }
    try {
        return options.verify ? verify(options) : build(options);
    } catch (const LumError& error) {
        std::cerr << "lum-eprom: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "lum-eprom: Unerwarteter Fehler: " << error.what() << "\n";
    }
    return kExitFailure;
}

// What the program wrote only counts once it has left the buffers: a script that sends
// the help or the report into a full disk must not see success. A failed standard output
// is told on standard error; when that fails too, the exit status is all that is left.
int withOutputChecked(int status)
{
    errno = 0;
    std::cout.flush();
    if (!std::cout) {
        const int error = errno;
        std::cerr << "lum-eprom: Die Ausgabe kann nicht geschrieben werden"
                  << (error != 0 ? ": " + SystemErrorText(error) : std::string()) << ".\n";
        if (status == 0)
            status = kExitFailure;
    }
    std::cerr.flush();
    if ((!std::cerr || std::fflush(stderr) != 0) && status == 0)
        status = kExitFailure;
    return status;
}

} // namespace
} // namespace lum

int main(int argc, char** argv) { return lum::withOutputChecked(lum::run(argc, argv)); }
