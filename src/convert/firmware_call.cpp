/*
 * Reads the arguments of the firmware command into a FirmwareCall and carries that call out.
 * ParseFirmwareCall fills the content, the form, the folder and name, the wiring and the
 * controller, and throws UsageError for what the command line alone shows to be wrong.
 * RunFirmwareCall then reads the frames from the workbook, has MakeFirmware check the target and
 * build the files, and writes the folder. The form has to be known before the folder and name are
 * read, since a sketch ties the two together.
 */
#include "convert/firmware_call.hpp"

#include "common/atomic_folder.hpp"
#include "common/command_line.hpp"
#include "common/playback_speed_bar.hpp"
#include "common/quoted.hpp"
#include "convert/c_identifier.hpp"

#include <filesystem>
#include <map>

namespace lum {

// The defaults are written out here as plain text, so a change to one in the code, such as
// lum_modul or 16000000, needs the same change here.
const char* const kFirmwareCallHelp =
    "Aufruf: lum-table firmware [--content text|run|chars|test] [--form sketch|avr]\n"
    "                           [--name NAME] [-o ORDNER] [--workbook DATEI] [Optionen]\n"
    "\n"
    "Schreibt eine Firmware für eine Kette von MAX7219-Modulen mit 8 x 8 Punkten als\n"
    "Ordner: ganz oder gar nicht.\n"
    "\n"
    "  --content text    die Laufschrift: --table T --text TEXT [--modules N]\n"
    "                    [--mode static|columns|characters] [--speed MS] [--no-gap]\n"
    "  --content run     die Zeichen --from N bis --to N der Tabelle T nacheinander auf\n"
    "                    jedem Modul, je --speed MS\n"
    "  --content chars   die Zeichen von --text, eines je Modul, stehend\n"
    "  --content test    das Testbild: erst der Punkt oben links im linken Modul, dann die\n"
    "                    erste Spalte jedes Moduls von links, je --speed MS\n"
    "  --form sketch     Arduino-Sketch NAME/NAME.ino (Vorgabe); avr: main.c und Makefile\n"
    "  --name NAME       C-Bezeichner für Sketch, Ordner und Feld (Vorgabe: der Name des\n"
    "                    Ordners, sonst lum_modul)\n"
    "  -o, --output ORDNER  der Ordner (Vorgabe: NAME hier); ein Sketch braucht einen\n"
    "                    Ordner seines Namens\n"
    "\n"
    "Verdrahtung: --wiring spalten|zeilen (Digit = Spalte, Bit 0 unten; oder Digit = Zeile,\n"
    "           Bit 7 links), --mirror-lr, --mirror-tb, --module1 links|rechts (wo das\n"
    "           Modul an DIN steht), --intensity 0-15 (Vorgabe 8), --cs-pin N (Arduino,\n"
    "           Vorgabe 10), --cs PB2 (AVR)\n"
    "Controller: --mcu atmega328p|atmega168|atmega88|atmega32u4|atmega2560,\n"
    "           --clock HZ (Vorgabe 16000000)\n";

namespace {

// Maps an option's text to a value by exact match and gives `otherwise` when the option is absent.
// Callers often pass the field's present value for that, which leaves its default as it was.
template <typename Value>
Value Choice(const CommandLine& line, const std::string& option, const std::map<std::string, Value>& choices,
             Value otherwise)
{
    const auto text = line.value(option);
    if (!text)
        return otherwise;
    const auto found = choices.find(*text);
    if (found != choices.end())
        return found->second;
    // The map is sorted by key, so the message lists the values alphabetically: "characters,
    // columns, static" for --mode.
    std::string possible;
    for (const auto& [name, value] : choices)
        possible += (possible.empty() ? "" : ", ") + name;
    throw UsageError("Unbekannter Wert " + Quoted(*text) + " für " + Quoted(option) + ": möglich sind " + possible
                     + ".");
}

char TableOf(const CommandLine& line)
{
    const std::string text = line.value("--table").value_or("");
    // Text that is not exactly one byte long becomes 0, which fails both letter tests and ends in
    // the error below. So "b" gives 'B', while "AB" is refused.
    const unsigned char c = text.size() == 1 ? static_cast<unsigned char>(text[0]) : 0;
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c);
    throw UsageError(text.empty() ? "Die Option „--table“ fehlt."
                                  : Quoted(text) + " ist kein Tabellenbuchstabe (A bis Z).");
}

void ReadChipSelect(const CommandLine& line, ModuleWiring& wiring)
{
    const auto text = line.value("--cs");
    if (!text)
        return;
    // Checks the P and the bit but not the port letter; a port outside A to L is refused later by
    // RequireTarget.
    const bool named =
        text->size() == 3 && ((*text)[0] == 'P' || (*text)[0] == 'p') && (*text)[2] >= '0' && (*text)[2] <= '7';
    if (!named)
        throw UsageError("Die Option „--cs“ braucht einen Anschluss wie PB2, nicht " + Quoted(*text) + ".");
    // Lower case is raised to upper: "pb2" gives port 'B' and bit 2.
    wiring.csPort = static_cast<char>((*text)[1] >= 'a' ? (*text)[1] - 'a' + 'A' : (*text)[1]);
    wiring.csBit = (*text)[2] - '0';
}

// What the firmware shows: the kind, the table and text or characters, the steps.
void ReadContent(const CommandLine& line, FirmwareContent& content)
{
    content.kind = Choice<FirmwareContentKind>(line, "--content",
                                               {{"text", FirmwareContentKind::RunningText},
                                                {"run", FirmwareContentKind::TimedRun},
                                                {"chars", FirmwareContentKind::Characters},
                                                {"test", FirmwareContentKind::TestPicture}},
                                               FirmwareContentKind::RunningText);
    // The test picture is the one content that needs no table, so --table may be missing for it.
    if (content.kind != FirmwareContentKind::TestPicture)
        content.table = TableOf(line);
    const bool usesText =
        content.kind == FirmwareContentKind::RunningText || content.kind == FirmwareContentKind::Characters;
    // Only a missing option is refused here; an empty --text gets past this test.
    if (usesText && !line.value("--text"))
        throw UsageError("Die Option „--text“ fehlt.");
    content.text = line.value("--text").value_or("");
    // Options that are not given keep the defaults that FirmwareContent brings along.
    content.layout.modules = line.number("--modules", 1, kMaxModules).value_or(content.layout.modules);
    content.layout.motion = Choice<TextMotion>(
        line, "--mode",
        {{"static", TextMotion::Static}, {"columns", TextMotion::ByColumn}, {"characters", TextMotion::ByCharacter}},
        content.layout.motion);
    content.layout.blankColumn = !line.flag("--no-gap");
    content.stepMilliseconds =
        line.number("--speed", PlaybackSpeedBar::kMin, PlaybackSpeedBar::kMax).value_or(content.stepMilliseconds);
    if (content.kind == FirmwareContentKind::TimedRun) {
        // Both ends are demanded first, so that a forgotten one does not quietly become character
        // 0.
        if (!line.value("--from") || !line.value("--to"))
            throw UsageError("Der Ablauf braucht „--from“ und „--to“.");
        content.first = line.number("--from", 0, 255).value_or(0);
        content.last = line.number("--to", 0, 255).value_or(0);
    }
}

// The folder and the C name: each defaults to the other, and a sketch needs both the same.
void ReadFolderAndName(const CommandLine& line, FirmwareCall& call)
{
    FirmwareTarget& target = call.target;
    std::optional<std::string> output = line.value("--output");
    std::string folderName;
    if (output) {
        // "band/" names the folder band, not something inside it.
        std::filesystem::path folder = std::filesystem::path(*output).lexically_normal();
        // After normalising, "band/" still ends in a separator and has an empty file name; its
        // parent path is "band". Without this step `folderName` would be empty and could not serve
        // as the C name.
        if (!folder.has_filename() && folder.has_parent_path())
            folder = folder.parent_path();
        output = folder.string();
        folderName = folder.filename().string();
    }
    // A given --name goes first, then the folder's name if C allows it. "-o out/band" gives the
    // name band; "-o my-band" gives lum_modul, which suits the AVR form but is refused below for a
    // sketch.
    if (line.value("--name"))
        target.name = *line.value("--name");
    else if (!folderName.empty() && IsCIdentifier(folderName))
        target.name = folderName;
    else
        target.name = "lum_modul";
    // Can only fail for a name from --name, as the other two branches yield valid identifiers.
    if (!IsCIdentifier(target.name))
        throw UsageError("Der Name " + Quoted(target.name) + " ist kein C-Bezeichner.");
    call.folder = output.value_or(target.name);
    // Without --output the folder is the name itself, so there is nothing to compare.
    if (target.form == FirmwareForm::ArduinoSketch && output && folderName != target.name)
        throw UsageError("Ein Sketch liegt in einem Ordner seines Namens: " + Quoted(target.name) + ", nicht "
                         + Quoted(folderName) + ".");
}

// How the modules are wired to each other and to the controller.
void ReadWiring(const CommandLine& line, ModuleWiring& wiring)
{
    wiring.lines = Choice<DigitLines>(line, "--wiring",
                                      {{"spalten", DigitLines::Columns}, {"zeilen", DigitLines::Rows}}, wiring.lines);
    // Unlike the values around them, the two mirror flags are overwritten each time: an absent
    // flag sets false.
    wiring.mirroredLeftRight = line.flag("--mirror-lr");
    wiring.mirroredTopBottom = line.flag("--mirror-tb");
    wiring.chainStart = Choice<ChainStart>(
        line, "--module1", {{"links", ChainStart::Left}, {"rechts", ChainStart::Right}}, wiring.chainStart);
    wiring.intensity = line.number("--intensity", 0, kMaxIntensity).value_or(wiring.intensity);
    // Both CS settings are read whatever the form, because `wiring` has a field for each.
    wiring.arduinoCsPin = line.number("--cs-pin", 0, 69).value_or(wiring.arduinoCsPin);
    ReadChipSelect(line, wiring);
}

} // namespace

FirmwareCall ParseFirmwareCall(const std::vector<std::string>& arguments)
{
    // The first list holds the options read with value() or number(), the second those read with
    // flag(). A new option has to be entered in the list that matches how it is read.
    const CommandLine line(arguments,
                           {"--content", "--table", "--text", "--modules", "--mode", "--speed", "--from", "--to",
                            "--form", "--name", "--output", "--workbook", "--wiring", "--module1", "--intensity",
                            "--cs-pin", "--cs", "--mcu", "--clock"},
                           {"--no-gap", "--mirror-lr", "--mirror-tb", "--help"});
    FirmwareCall call;
    // Help returns before any other check, so it works without --table or --text. The rest of the
    // call then holds defaults.
    if (line.flag("--help")) {
        call.help = true;
        return call;
    }
    if (!line.positional().empty())
        throw UsageError("Unerwartetes Argument " + Quoted(line.positional()[0]) + ".");
    ReadContent(line, call.content);

    FirmwareTarget& target = call.target;
    target.form =
        Choice<FirmwareForm>(line, "--form", {{"sketch", FirmwareForm::ArduinoSketch}, {"avr", FirmwareForm::AvrC}},
                             FirmwareForm::ArduinoSketch);
    ReadFolderAndName(line, call);
    ReadWiring(line, target.wiring);
    // The controller's name is taken unchecked, and the clock is checked for its range alone;
    // RequireTarget refuses unknown controllers and clocks that are no multiple of 8 kHz.
    target.controller = line.value("--mcu").value_or(target.controller);
    target.clockHz = static_cast<std::uint32_t>(line.number("--clock", 1000000, 32000000).value_or(16000000));
    call.workbook = line.value("--workbook");
    return call;
}

std::string RunFirmwareCall(const FirmwareCall& call, WorkbookStore& workbook)
{
    // `call.help` is not looked at here, so the caller has to deal with a help call first.
    const FirmwareFrames frames = ReadFirmwareFrames(workbook, call.content);
    // MakeFirmware finishes before the writing starts, so an order it refuses leaves the folder
    // untouched.
    WriteFolderAtomically(call.folder, MakeFirmware(frames, call.target));
    return Quoted(call.folder) + " geschrieben: "
           + (call.target.form == FirmwareForm::ArduinoSketch ? "der Sketch " + call.target.name + ".ino"
                                                              : std::string("main.c mit Makefile"))
           + " für " + std::to_string(frames.modules) + (frames.modules == 1 ? " Modul, " : " Module, ")
           + std::to_string(frames.stream.size()) + " Bytes Daten.";
}

} // namespace lum
