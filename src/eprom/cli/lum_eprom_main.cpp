// lum-eprom: builds the EPROM image from the character workbook on the command line,
// through the same run as the EPROM window.
#include "common/command_line_tool.hpp"
#include "common/lum_error.hpp"
#include "common/quoted.hpp"
#include "convert/eprom_dump.hpp"
#include "convert/table_codes.hpp"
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

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace lum {
namespace {

namespace fs = std::filesystem;

std::string Spaced(const std::string& letters)
{
    std::string text;
    for (char letter : letters) {
        if (!text.empty())
            text += ' ';
        text += letter;
    }
    return text;
}

// A cell that holds no byte counts 0 in the image; each is named once on standard
// error, however many banks take its table.
void tellNoByteCells(WorkbookStore& workbook, const std::string& bankLetters)
{
    std::string told;
    for (char letter : bankLetters) {
        if (told.find(letter) != std::string::npos)
            continue;
        told.push_back(letter);
        for (const std::string& notice : NoByteCellNotices(workbook, letter))
            std::cerr << "lum-eprom: " << notice << "\n";
    }
}

std::string WorkbookPathOf(const EpromCliOptions& options)
{
    return options.workbook ? *options.workbook : ProvidedWorkbookOfThisProgram();
}

int BuildImage(const EpromCliOptions& options)
{
    const std::string workbookPath = WorkbookPathOf(options);
    const std::string outputPath =
        options.output ? *options.output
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
            options.format == DumpFormat::Binary ? image.bytes() : FormatImage(image.bytes(), options.format);
        std::cout.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return 0;
    }
    if (options.format == DumpFormat::Binary) {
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
    tellNoByteCells(*workbook, options.bankLetters);
    std::cout << Quoted(outputPath) << " geschrieben: " << written << " Bytes für den " << options.type.chipName()
              << ", Bänke " << Spaced(options.bankLetters) << ".\n";
    return 0;
}

// Without --format the dump's format is recognised from its content.
DumpFormat DumpFormatOf(const EpromCliOptions& options)
{
    return options.formatGiven ? options.format : DumpFormat::Auto;
}

std::string SizeText(EpromType type)
{
    return std::string(type.chipName()) + " (" + std::to_string(type.imageSize()) + " Bytes)";
}

// Compares a dump read back from a programmed EPROM with the image the workbook gives,
// built in memory by the same run as a build. 0 when they are the same, 1 otherwise.
int VerifyDump(const EpromCliOptions& options)
{
    const std::string& dumpPath = *options.verify;
    const EpromDump dump =
        ReadEpromDump(ReadDumpFile(dumpPath), DumpFormatOf(options), dumpPath, {options.dumpOffset, options.type});
    if (dump.type != options.type)
        throw LumError("Der Abzug " + Quoted(dumpPath) + " passt zu einem " + SizeText(dump.type)
                       + ", gewählt ist aber der " + SizeText(options.type) + ".");

    const std::shared_ptr<WorkbookStore> workbook = WorkbookStore::open(WorkbookPathOf(options));
    WorkbookRecordSource source(*workbook);
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return options.bankLetters.at(static_cast<std::size_t>(bank)); };
    EpromImageBuffer image;
    EpromRun(options.type, source, image, hooks).runToEnd();

    tellNoByteCells(*workbook, options.bankLetters);
    const DumpDifferences differences = CompareWithImage(image.bytes(), dump.bytes, options.bankLetters);
    for (const std::string& note : dump.notes)
        std::cout << note << "\n";
    for (const std::string& line : differences.lines)
        std::cout << line << "\n";
    const std::string choice = std::string(options.type.chipName()) + ", Bänke " + Spaced(options.bankLetters);
    if (differences.count == 0) {
        std::cout << Quoted(dumpPath) << " gleicht dem Abbild: " << dump.bytes.size() << " Bytes für den " << choice
                  << ".\n";
        return 0;
    }
    std::cout << Quoted(dumpPath) << " weicht vom Abbild ab: " << differences.count << " von " << dump.bytes.size()
              << " Bytes verschieden (" << choice << ").\n";
    return kExitFailed;
}

int Run(const std::vector<std::string>& arguments)
{
    const EpromCliOptions options = ParseEpromCliOptions(arguments);
    return options.verify ? VerifyDump(options) : BuildImage(options);
}

} // namespace
} // namespace lum

int main(int argc, char** argv)
{
    return lum::RunCommandLineTool({"lum-eprom", lum::kEpromCliHelp}, {argv + 1, argv + argc}, lum::Run);
}
