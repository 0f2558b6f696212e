// lum-table: characters into the user tables of the workbook from fonts, text art, PNG
// sheets and EPROM dumps, tables out as C headers, text art, PNG sheets and fonts, and
// running texts as C headers, raw columns, animated GIFs and PNGs.
#include "common/command_line_tool.hpp"
#include "common/lum_error.hpp"
#include "common/quoted.hpp"
#include "common/system_error_text.hpp"
#include "convert/character_format.hpp"
#include "convert/cli/running_text_file.hpp"
#include "convert/cli/table_call.hpp"
#include "convert/convert_error.hpp"
#include "convert/firmware_call.hpp"
#include "convert/running_text.hpp"
#include "convert/running_text_glyphs.hpp"
#include "convert/table_codes.hpp"
#include "convert/table_import.hpp"
#include "tables/user_workbook.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <stdio_ext.h>

namespace lum {
namespace {

constexpr int kExitReportFailed = 3; // the import is saved, only its report is lost

// The import is in the workbook by now: a report that cannot be written must not make
// the user believe that nothing was saved, nor a script that all went well.
int ReportOfSavedImport(const std::string& workbook)
{
    errno = 0;
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0)
        return 0;
    const int error = errno;
    std::cerr << "lum-table: Die Zeichen sind in der Arbeitsmappe " << Quoted(workbook)
              << " gespeichert, aber der Bericht darüber kann nicht geschrieben werden"
              << (error != 0 ? ": " + SystemErrorText(error) : std::string()) << ".\n";
    // Told once: what is left of the report is dropped, not tried again at the exit.
    std::cout.clear();
    __fpurge(stdout);
    std::clearerr(stdout);
    return kExitReportFailed;
}
std::vector<std::uint8_t> ReadInput(const std::string& path)
{
    return ReadWholeFile(path, kCharacterFileSizeLimit).bytes;
}

// "-" sends the bytes to standard output, where no file can collide with the workbook. For a real
// path the comparison has to come before the replacement, since afterwards the workbook would be
// gone.
void WriteOutput(const std::string& path, const std::vector<std::uint8_t>& bytes, const std::string& workbook)
{
    if (path == "-") {
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    CheckNotTheWorkbook(path, workbook);
    ReplaceFileAtomically(path, bytes);
}

// Cells that hold no byte count 0; the user hears of each, apart from the output.
void TellNoByteCells(const std::vector<std::string>& notices)
{
    for (const std::string& notice : notices)
        std::cerr << "lum-table: " << notice << '\n';
}

// "KMP" becomes "K, M, P".
std::string Letters(const std::string& letters)
{
    std::string text;
    for (char letter : letters) {
        if (!text.empty())
            text += ", ";
        text += letter;
    }
    return text;
}

int ExportTables(const TableCall& call, WorkbookStore& workbook)
{
    std::vector<TableExport> tables;
    std::size_t characters = 0;
    std::vector<std::string> notices;
    for (char letter : call.tables) {
        tables.push_back({letter, ReadTableCharacters(workbook, letter, call.range)});
        characters += tables.back().characters.size();
        const std::vector<std::string> more = NoByteCellNotices(workbook, letter, call.range);
        notices.insert(notices.end(), more.begin(), more.end());
    }
    TellNoByteCells(notices);
    const std::string output = call.output.value_or(DefaultExportName(call));
    WriteOutput(output, WriteCharacterFile(*call.format, call, tables), workbook.path());
    if (output != "-")
        std::cout << Quoted(output) << " geschrieben: " << characters << " Zeichen aus "
                  << (call.tables.size() == 1 ? "Tabelle " : "den Tabellen ") << Letters(call.tables) << ".\n";
    return 0;
}

int ImportFile(const TableCall& call, WorkbookStore& workbook)
{
    const CharacterFileContent content = ReadCharacterFile(*call.format, call, ReadInput(call.input), call.input);
    const std::vector<TableImport>& imports = content.imports;
    const std::vector<Overwrite> overwrites = CheckImport(workbook, imports);
    if (!overwrites.empty() && !call.force) {
        std::cerr << "lum-table: Diese Zeichen enthalten schon Codes: " << DescribeOverwrites(overwrites)
                  << ". Mit --force werden sie überschrieben; es wurde nichts geschrieben.\n";
        return kExitFailed;
    }
    ApplyImport(workbook, imports);
    for (const std::string& note : content.notes)
        std::cout << note << '\n';
    for (const TableImport& import : imports)
        std::cout << "Tabelle " << import.letter << ": " << import.characters.size() << " Zeichen aus "
                  << Quoted(call.input) << " eingelesen.\n";
    return ReportOfSavedImport(workbook.path());
}

int WriteRunningText(const TableCall& call, WorkbookStore& workbook)
{
    const std::string output = call.output.value_or(DefaultExportName(call));
    TellNoByteCells(ReadTextGlyphs(workbook, call.tables[0], RunningTextCodes(call.text)).noByteCells);
    WriteOutput(output, RunningTextFile(call, workbook), workbook.path());
    if (output != "-")
        std::cout << Quoted(output) << " geschrieben: die Laufschrift aus Tabelle " << call.tables << ".\n";
    return 0;
}

// Firmware folders have a parser and a help of their own.
int MakeFirmwareFolder(const std::vector<std::string>& arguments)
{
    const FirmwareCall call = ParseFirmwareCall(arguments);
    const auto workbook = WorkbookStore::open(call.workbook ? *call.workbook : ProvidedWorkbookOfThisProgram());
    std::cout << RunFirmwareCall(call, *workbook) << "\n";
    return kExitDone;
}

int Run(const std::vector<std::string>& arguments)
{
    const TableCall call = ParseTableCall(arguments);
    const std::string path = call.workbook ? *call.workbook : ProvidedWorkbookOfThisProgram();
    const auto workbook = WorkbookStore::open(path);
    switch (call.command) {
    case TableCommand::Export: return ExportTables(call, *workbook);
    case TableCommand::Text: return WriteRunningText(call, *workbook);
    default: return ImportFile(call, *workbook);
    }
}

} // namespace
} // namespace lum

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments{argv + 1, argv + argc};
    if (!arguments.empty() && arguments[0] == "firmware")
        return lum::RunCommandLineTool({"lum-table", lum::kFirmwareCallHelp}, {arguments.begin() + 1, arguments.end()},
                                       lum::MakeFirmwareFolder);
    return lum::RunCommandLineTool({"lum-table", lum::kTableCallHelp}, arguments, lum::Run);
}
