// lum-table: characters into the user tables of the workbook from fonts, text art, PNG
// sheets and EPROM dumps, tables out as C headers, text art, PNG sheets and fonts, and
// running texts as C headers, raw columns, animated GIFs and PNGs.
#include "common/lum_error.hpp"
#include "common/program_output.hpp"
#include "common/quoted.hpp"
#include "convert/cli/character_files.hpp"
#include "convert/cli/firmware_call.hpp"
#include "convert/cli/running_text_file.hpp"
#include "convert/cli/table_call.hpp"
#include "convert/convert_error.hpp"
#include "convert/table_codes.hpp"
#include "convert/table_import.hpp"
#include "common/command_line.hpp"
#include "tables/user_workbook.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace lum {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
std::vector<std::uint8_t> ReadInput(const std::string& path)
{
    return ReadWholeFile(path, kCharacterFileSizeLimit).bytes;
}

void WriteOutput(const std::string& path, const std::vector<std::uint8_t>& bytes, const std::string& workbook)
{
    if (path == "-") {
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    CheckNotTheWorkbook(path, workbook);
    ReplaceFileAtomically(path, bytes);
}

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
    for (char letter : call.tables) {
        tables.push_back({letter, ReadTableCharacters(workbook, letter, call.range)});
        characters += tables.back().characters.size();
    }
    const std::string output = call.output.value_or(DefaultExportName(call));
    WriteOutput(output, WriteCharacterFile(call, tables), workbook.path());
    if (output != "-")
        std::cout << Quoted(output) << " geschrieben: " << characters << " Zeichen aus "
                  << (call.tables.size() == 1 ? "Tabelle " : "den Tabellen ") << Letters(call.tables) << ".\n";
    return 0;
}

int ImportFile(const TableCall& call, WorkbookStore& workbook)
{
    const CharacterFileContent content = ReadCharacterFile(call, ReadInput(call.input), call.input);
    const std::vector<TableImport>& imports = content.imports;
    const std::vector<Overwrite> overwrites = CheckImport(workbook, imports);
    if (!overwrites.empty() && !call.force) {
        std::cerr << "lum-table: Diese Zeichen enthalten schon Codes: " << DescribeOverwrites(overwrites)
                  << ". Mit --force werden sie überschrieben; es wurde nichts geschrieben.\n";
        return kExitFailure;
    }
    ApplyImport(workbook, imports);
    for (const std::string& note : content.notes)
        std::cout << note << '\n';
    for (const TableImport& import : imports)
        std::cout << "Tabelle " << import.letter << ": " << import.characters.size() << " Zeichen aus "
                  << Quoted(call.input) << " eingelesen.\n";
    return 0;
}

int WriteRunningText(const TableCall& call, WorkbookStore& workbook)
{
    const std::string output = call.output.value_or(DefaultExportName(call));
    WriteOutput(output, RunningTextFile(call, workbook), workbook.path());
    if (output != "-")
        std::cout << Quoted(output) << " geschrieben: die Laufschrift aus Tabelle " << call.tables << ".\n";
    return 0;
}

// Firmware folders have a parser of their own.
int MakeFirmwareFolder(const std::vector<std::string>& arguments)
{
    FirmwareCall call;
    try {
        call = ParseFirmwareCall(arguments);
    } catch (const UsageError& error) {
        std::cerr << "lum-table: " << error.what() << "\nHilfe: lum-table firmware --help\n";
        return kExitUsage;
    }
    if (call.help) {
        std::cout << kFirmwareCallHelp;
        return 0;
    }
    try {
        const auto workbook = WorkbookStore::open(call.workbook ? *call.workbook : ProvidedWorkbookOfThisProgram());
        std::cout << RunFirmwareCall(call, *workbook) << "\n";
        return 0;
    } catch (const LumError& error) {
        std::cerr << "lum-table: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "lum-table: Unerwarteter Fehler: " << error.what() << "\n";
    }
    return kExitFailure;
}

int Run(const std::vector<std::string>& arguments)
{
    if (!arguments.empty() && arguments[0] == "firmware")
        return MakeFirmwareFolder({arguments.begin() + 1, arguments.end()});
    TableCall call;
    try {
        call = ParseTableCall(arguments);
    } catch (const UsageError& error) {
        std::cerr << "lum-table: " << error.what() << "\nHilfe: lum-table --help\n";
        return kExitUsage;
    }
    if (call.command == TableCommand::Help) {
        std::cout << kTableCallHelp;
        return 0;
    }
    try {
        const std::string path = call.workbook ? *call.workbook : ProvidedWorkbookOfThisProgram();
        const auto workbook = WorkbookStore::open(path);
        switch (call.command) {
        case TableCommand::Export: return ExportTables(call, *workbook);
        case TableCommand::Text: return WriteRunningText(call, *workbook);
        default: return ImportFile(call, *workbook);
        }
    } catch (const LumError& error) {
        std::cerr << "lum-table: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "lum-table: Unerwarteter Fehler: " << error.what() << "\n";
    }
    return kExitFailure;
}

} // namespace
} // namespace lum

int main(int argc, char** argv)
{
    return lum::StatusWithOutputChecked(lum::Run(std::vector<std::string>(argv + 1, argv + argc)), "lum-table");
}
