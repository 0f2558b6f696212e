/*
 * Sorts the command line into a ProgramCall and answers the calls that need no window.
 * ReadProgramCall() only classifies: it writes nothing, and a refusal travels as a German message
 * inside the result. AnswerProgramCall() then does the printing and picks the exit status.
 * VersionText() is told whether the workbook exists instead of looking itself, so its text depends
 * on its arguments and the version macro alone.
 */
#include "shell/program_call.hpp"

#include "common/lum_error.hpp"

#include <ostream>

#include <unistd.h>

namespace lum {

const char* const kProgramHelp = "Aufruf: lum [--help | --version]\n"
                                 "\n"
                                 "Startet LUM, das Programm zum Entwerfen und Simulieren der Zeichen einer\n"
                                 "8 × 8-LED-Punktmatrixanzeige: erst das Startbild, dann das Hauptfenster.\n"
                                 "Außer diesen beiden Optionen nimmt es keine Argumente.\n"
                                 "\n"
                                 "  -h, --help     diese Hilfe\n"
                                 "  -V, --version  die Version und die Orte der Dateien\n"
                                 "\n"
                                 "Im Build-Verzeichnis liegen alle Dateien neben dem Programm. Ein installiertes\n"
                                 "Programm liest die Hilfetexte und die mitgelieferte Arbeitsmappe aus\n"
                                 "<Präfix>/share/lum/ und hält die Arbeitsmappe LUM-COD und das EPROM-Abbild\n"
                                 "EPR-COD in $XDG_DATA_HOME/lum/ (ohne XDG_DATA_HOME in ~/.local/share/lum/);\n"
                                 "beim ersten Start wird die mitgelieferte Arbeitsmappe dorthin kopiert.\n"
                                 "\n"
                                 "Rückgabewert: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einem fehlerhaften Aufruf.\n";

namespace {

bool IsHelp(const std::string& argument) { return argument == "-h" || argument == "--help"; }
bool IsVersion(const std::string& argument) { return argument == "-V" || argument == "--version"; }

} // namespace

ProgramCall ReadProgramCall(const std::vector<std::string>& arguments)
{
    // Help wins wherever it stands, so this search comes before the checks that refuse: "--foo -h"
    // gives Help, not Wrong.
    for (const std::string& argument : arguments)
        if (IsHelp(argument))
            return {ProgramCall::Kind::Help, {}};
    if (arguments.empty())
        return {};
    if (arguments.size() == 1 && IsVersion(arguments.front()))
        return {ProgramCall::Kind::Version, {}};
    // Names the first argument that is not a version option: "--version x" complains about x, not
    // about the count.
    for (const std::string& argument : arguments)
        if (!IsVersion(argument))
            return {ProgramCall::Kind::Wrong, "Unbekanntes Argument „" + argument
                                                  + "“: Das Programm nimmt außer --help und --version "
                                                    "keine Argumente."};
    // Reached only with two or more arguments that are all version options, such as "-V
    // --version"; the empty, single and mixed cases have returned above.
    return {ProgramCall::Kind::Wrong, "Die Option „--version“ ist mehrfach angegeben."};
}

std::string VersionText(const DataPlaces& places, bool workbookThere)
{
    std::string text = "lum (LUM – Punktmatrixanzeige) " LUM_VERSION "\n";
    text += "Arbeitsmappe:  " + places.workbook();
    // A missing workbook is normal for an installed program before its first start, hence the two
    // wordings.
    if (!workbookThere)
        text += places.installed() ? " (noch nicht angelegt: der erste Start kopiert die mitgelieferte)" : " (fehlt)";
    text += "\nEPROM-Abbild:  " + places.image() + "\n";
    text += "Programmdaten: " + places.dataDirectory + "\n";
    return text;
}

int AnswerProgramCall(const ProgramCall& call, std::ostream& out, std::ostream& error)
{
    switch (call.kind) {
    // Start prints nothing and ends in 0 just as an answered Help does, so a caller must look at
    // call.kind to tell them apart.
    case ProgramCall::Kind::Start: break;
    case ProgramCall::Kind::Help: out << kProgramHelp; break;
    case ProgramCall::Kind::Version:
        try {
            const DataPlaces places = ThisProgramsDataPlaces();
            // F_OK asks only whether the path exists, not whether it can be read or written.
            out << VersionText(places, ::access(places.workbook().c_str(), F_OK) == 0);
        } catch (const LumError& failure) {
            // The places are looked up before anything goes to out, so a failed lookup leaves out
            // empty.
            error << "lum: " << failure.what() << "\n";
            return 1;
        }
        break;
    case ProgramCall::Kind::Wrong: error << "lum: " << call.message << "\nHilfe: lum --help\n"; return 2;
    }
    return 0;
}

} // namespace lum
