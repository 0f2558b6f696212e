/*
 * Turns the arguments of lum-table into one TableCall and names the default output file.
 * ParseTableCall answers a help request first and then picks the command. "text" goes to a parser
 * with its own option set, while export and import share one CommandLine that passes through the
 * format, the tables or banks, the options and the file arguments. That order matters, because the
 * later steps read call.format, call.command and the options stored before them. Mistakes in the
 * call are thrown as UsageError, including those that the letter and range parsers report as
 * ConvertError.
 */
#include "convert/cli/table_call.hpp"

#include "common/command_line.hpp"
#include "common/eprom_bank.hpp"
#include "common/playback_speed_bar.hpp"
#include "common/quoted.hpp"
#include "convert/convert_error.hpp"
#include "convert/dump_format.hpp"
#include "convert/sheet_geometry.hpp"

#include <map>

namespace lum {

// The limits and defaults in this text are written out by hand. A change to kMaxModules,
// kMinDotSize, kMaxDotSize, the limits of PlaybackSpeedBar or the defaults in TableCall has to be
// repeated here.
const char* const kTableCallHelp =
    "Aufruf: lum-table export --table LISTE --format c|text|png|psf|bdf [--range VON-BIS]\n"
    "                        [-o DATEI|-] [--workbook DATEI] [Optionen]\n"
    "        lum-table import --table T --format psf|font|text|png [--range VON-BIS]\n"
    "                        [--force] [--workbook DATEI] [Optionen] DATEI\n"
    "        lum-table import --format eprom --banks LISTE [--offset N] [--force]\n"
    "                        [--workbook DATEI] DATEI\n"
    "        lum-table text --table T --text TEXT --format c|bin|gif|png [--modules N]\n"
    "                        [-o DATEI|-] [--workbook DATEI] [Optionen]\n"
    "        lum-table firmware [Optionen] (Firmware für MAX7219-Module: lum-table firmware --help)\n"
    "\n"
    "Liest Zeichen in die eigenen Tabellen K bis Z der Arbeitsmappe ein oder gibt Tabellen\n"
    "aus: acht Spaltenbytes je Zeichen, Spalte 0 links, Bit 0 der untere Punkt.\n"
    "\n"
    "  --table LISTE     Tabellenbuchstaben: einer (K), mehrere (K,M,P) oder all;\n"
    "                    beim Einlesen genau eine eigene Tabelle K bis Z\n"
    "  --format FORMAT   c: C-Header für Firmware, text: Textbild (.=aus, #=an),\n"
    "                    png: Bogen mit 16 x 16 Zeichen, psf: Konsolenschrift (PSF1/PSF2,\n"
    "                    auch gzip), bdf: BDF-Schrift 8 x 8 nach Unicode (nur Ausgabe;\n"
    "                    X11, bdf2psf, u8g2), font: jede Schrift, die FreeType öffnet\n"
    "                    (BDF, PCF, TrueType, OpenType), eprom: EPROM-Abbild (bin,\n"
    "                    Intel-HEX, S-Record)\n"
    "  --range VON-BIS   nur diese Zeichennummern (0 bis 255), z. B. 32-127 oder 65\n"
    "  -o, --output DATEI\n"
    "                    Zieldatei der Ausgabe; - schreibt auf die Standardausgabe\n"
    "                    (Vorgabe: LUM-<Tabellen>.h, .txt, .png, .psf oder .bdf hier)\n"
    "  --workbook DATEI  Arbeitsmappe (Vorgabe: LUM-COD des Programms, siehe\n"
    "                    lum --version)\n"
    "  --force           Zeichen, die schon Codes enthalten, ohne Rückfrage überschreiben\n"
    "  --banks LISTE     EPROM: die eigene Tabelle jeder Bank der Reihe nach, - lässt eine\n"
    "                    Bank aus, z. B. K,L,-,M\n"
    "  --offset N        EPROM: die Adresse des Abzugs, an der das EPROM beginnt (dezimal\n"
    "                    oder hex mit 0x, z. B. 0x8000; Vorgabe 0)\n"
    "\n"
    "C-Header:  --name NAME (Name des Feldes), --progmem, --rows (Zeilenbytes statt\n"
    "           Spaltenbytes), --bit7-bottom (Bit 7 ist der untere Punkt)\n"
    "PNG:       --dot-size N (Punktgröße in Pixeln, 4 bis 24, Vorgabe 10), --threshold N\n"
    "           (Helligkeit 0 bis 255, ab der ein Punkt beim Einlesen als an gilt)\n"
    "Schriften: eine Konsolenschrift (psf) mit Unicode-Tabelle kommt über diese an den\n"
    "           Windows-1252-Platz jedes Zeichens, eine ohne nach der Glyphennummer;\n"
    "           --by-number (Glyphe n wird Zeichen n), --unicode (nur über die Tabelle),\n"
    "           --size PX (Pixelgröße; eine Bitmapschrift muss Bitmaps dieser Höhe\n"
    "           haben, ohne --size gilt ihre nächste),\n"
    "           --baseline N (Zeile der Grundlinie, von unten), --offset N (erste Spalte),\n"
    "           --cut (zu große Zeichen abschneiden statt abzulehnen)\n"
    "Laufschrift (text): der TEXT mit den Zeichen der Tabelle T, Windows-1252;\n"
    "           --format c: die Spalten als C-Header, bin: roh, ein Byte je Spalte,\n"
    "           gif: jeder Schritt ein Bild, png: der ganze Text in einem Bild;\n"
    "           --modules N (Module nebeneinander, 1 bis 16, Vorgabe 4),\n"
    "           --mode static|columns|characters (stehend, spaltenweise, zeichenweise;\n"
    "           Vorgabe columns), --speed MS (1 bis 5000 ms je Schritt, Vorgabe 100),\n"
    "           --no-gap (keine Leerspalte zwischen den Zeichen), --name, --progmem,\n"
    "           --dot-size wie oben;\n"
    "           Grenzen: höchstens 10000 Zeichen Text, ein PNG höchstens 65535 Pixel\n"
    "           breit, ein GIF höchstens 5000 Bilder und zusammen 500 Millionen Pixel\n"
    "  -h, --help        diese Hilfe\n"
    "  -V, --version     Name und Version des Programms\n"
    "\n"
    "Eingebaute Tabellen (A bis J) werden nie beschrieben. Ein Einlesen wird in einem\n"
    "Zug gespeichert: ganz oder gar nicht. Eine Zieldatei wird als Ganzes ersetzt und\n"
    "behält Rechte, Besitzer und Gruppe; ein Gerät, eine FIFO oder ein Terminal wird\n"
    "unmittelbar beschrieben, ein symbolischer Link bleibt stehen.\n"
    "Ein Codefeld ohne Byte (etwa \"ZZ\") zählt bei jeder Ausgabe als 00 und wird auf der\n"
    "Standardfehlerausgabe genannt.\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einem fehlerhaften Aufruf,\n"
    "3 beim Einlesen, wenn die Zeichen gespeichert sind, der Bericht aber nicht\n"
    "geschrieben werden kann.\n";

namespace {

// A format of table exports and imports; those of running texts only are no choice here.
const CharacterFormat* ParseFormat(const std::string& text)
{
    // One filtered list serves both the search and the error message, so the message names exactly
    // the ids this search accepts. Whether the format can do what the command needs is checked
    // later, by CheckFormatFits.
    std::vector<const CharacterFormat*> formats;
    for (const CharacterFormat& format : CharacterFormats())
        if (format.reads() || format.writes())
            formats.push_back(&format);
    for (const CharacterFormat* format : formats)
        if (format->id == text)
            return format;
    throw UsageError("Unbekanntes Format " + Quoted(text) + ": möglich sind " + FormatIdList(formats) + ".");
}

// allowSkip is true only for --banks, where "-" leaves a bank out. A ConvertError is rethrown with
// the same message as a UsageError, so that a bad letter list counts as a faulty call and not as a
// failed conversion.
std::string ParseLetters(const std::string& list, bool allowSkip)
{
    try {
        return ParseTableLetters(list, allowSkip);
    } catch (const ConvertError& error) {
        throw UsageError(error.what());
    }
}

// Needs call.command and call.format. ParseFormat accepts a format that works in either direction,
// so the direction is settled here: "import --format bdf" passes ParseFormat but fails here, as
// bdf is for output only.
void CheckFormatFits(const TableCall& call)
{
    if (call.command == TableCommand::Export && !call.format->writes())
        throw UsageError("Ausgeben lässt sich als " + FormatIdList(TableWritingFormats(), "oder") + ".");
    if (call.command == TableCommand::Import && !call.format->reads())
        throw UsageError("Einlesen lässt sich " + FormatIdList(ReadingFormats(), "oder") + ".");
}

// The dereference relies on RunningTextFormats() listing only formats whose runningText is set.
RunningTextFormat ParseRunningTextFormat(const std::string& text)
{
    const std::vector<const CharacterFormat*> formats = RunningTextFormats();
    for (const CharacterFormat* format : formats)
        if (format->id == text)
            return *format->runningText;
    throw UsageError("Unbekannter Wert " + Quoted(text) + " für „--format“: möglich sind " + FormatIdList(formats)
                     + ".");
}

// Looks up the value of an option that takes one of a few words. `possible` is the readable list
// for the message and is not derived from `choices`, so a new word has to be added to both. The
// call must name Value itself, since it cannot be deduced from a braced list.
template <typename Value>
Value Choice(const std::string& option, const std::string& text, const std::map<std::string, Value>& choices,
             const char* possible)
{
    const auto found = choices.find(text);
    if (found == choices.end())
        throw UsageError("Unbekannter Wert " + Quoted(text) + " für " + Quoted(option) + ": möglich sind " + possible
                         + ".");
    return found->second;
}

// Expects the arguments after the word "text". It sets textFormat and leaves call.format at its
// default, so code that handles a text call must go by textFormat.
TableCall ParseTextCall(const std::vector<std::string>& arguments)
{
    const CommandLine line(arguments,
                           {"--table", "--text", "--format", "--modules", "--output", "--workbook", "--speed",
                            "--dot-size", "--mode", "--name"},
                           {"--no-gap", "--progmem"});
    TableCall call;
    call.command = TableCommand::Text;
    // Checked before anything else is read, because the lines below dereference these three values
    // without asking again.
    for (const char* required : {"--table", "--text", "--format"})
        if (!line.value(required))
            throw UsageError("Die Option " + Quoted(required) + " fehlt.");
    // "K,M" yields the two letters "KM" and is refused by the size check; "K" passes.
    call.tables = ParseLetters(*line.value("--table"), false);
    if (call.tables.size() != 1)
        throw UsageError("Eine Laufschrift zeichnet genau eine Tabelle.");
    call.text = *line.value("--text");
    call.textFormat = ParseRunningTextFormat(*line.value("--format"));
    // Without --mode the motion stays at the default of TableCall, ByColumn.
    if (line.value("--mode"))
        call.motion = Choice<TextMotion>("--mode", *line.value("--mode"),
                                         {{"static", TextMotion::Static},
                                          {"columns", TextMotion::ByColumn},
                                          {"characters", TextMotion::ByCharacter}},
                                         "static, columns und characters");
    // An option that is not given keeps the default already in the call: 4 modules and 100 ms per
    // step. The dot size has no such fallback here and is passed on as it was read, unset
    // included.
    call.modules = line.number("--modules", 1, kMaxModules).value_or(call.modules);
    call.speed = line.number("--speed", PlaybackSpeedBar::kMin, PlaybackSpeedBar::kMax).value_or(call.speed);
    call.dotSize = line.number("--dot-size", kMinDotSize, kMaxDotSize);
    call.noGap = line.flag("--no-gap");
    call.arrayName = line.value("--name");
    call.progmem = line.flag("--progmem");
    call.workbook = line.value("--workbook");
    call.output = line.value("--output");
    // Catches a text that was not quoted in the shell: "--text HALLO WELT" takes HALLO as the text
    // and leaves WELT over as an argument of its own.
    if (!line.positional().empty())
        throw UsageError("Unerwartetes Argument " + Quoted(line.positional()[0]) + ".");
    return call;
}

// An EPROM image names its tables through --banks, every other format through --table.
void ReadTablesOrBanks(const CommandLine& line, TableCall& call)
{
    // The format decides which option names the tables, so call.format must be set by now. Giving
    // --table together with --banks is refused instead of one silently winning.
    if (call.format->applies(FormatOption::Banks)) {
        if (!line.value("--banks"))
            throw UsageError("Zum Einlesen eines EPROM-Abbilds gehört --banks, z. B. --banks K,L,-,M.");
        if (line.value("--table"))
            throw UsageError("Beim EPROM-Abbild nennt --banks die Tabellen, nicht --table.");
        // The order of the list is the order of the banks, and "-" is allowed here for a bank to
        // leave out.
        call.bankTables = ParseLetters(*line.value("--banks"), true);
        if (call.bankTables.size() > static_cast<std::size_t>(kMaxBankCount))
            throw UsageError("Ein EPROM hat höchstens " + std::to_string(kMaxBankCount) + " Bänke.");
        if (line.value("--offset")) {
            // For an EPROM image --offset is an address in the dump, decimal or hex, and not the
            // column number it is for fonts. An empty result means that the text is no address;
            // without the option dumpOffset keeps its default.
            const std::optional<std::uint64_t> offset = ParseDumpOffset(*line.value("--offset"));
            if (!offset)
                throw UsageError("Die Option „--offset“ braucht beim EPROM-Abbild eine Adresse (dezimal oder hex "
                                 "mit 0x), nicht "
                                 + Quoted(*line.value("--offset")) + ".");
            call.dumpOffset = *offset;
        }
    } else {
        if (!line.value("--table"))
            throw UsageError("Die Option „--table“ fehlt.");
        // An export may name several tables, an import must name exactly one, as the characters
        // read need a single destination.
        call.tables = ParseLetters(*line.value("--table"), false);
        if (call.command == TableCommand::Import && call.tables.size() != 1)
            throw UsageError("Eingelesen wird in genau eine Tabelle.");
    }
}

// The options that shape what is read or written; each format uses those that apply to it.
void ReadFormatOptions(const CommandLine& line, TableCall& call)
{
    // As in ParseLetters, a range that does not parse becomes a UsageError with the message
    // unchanged.
    if (line.value("--range")) {
        try {
            call.range = CharacterRange::parse(*line.value("--range"));
        } catch (const ConvertError& error) {
            throw UsageError(error.what());
        }
    }
    call.workbook = line.value("--workbook");
    // The output path and --force are stored here whatever the command is. ReadFileArguments
    // refuses the one that does not fit, so it has to run after this function.
    call.output = line.value("--output");
    call.force = line.flag("--force");
    call.arrayName = line.value("--name");
    call.progmem = line.flag("--progmem");
    call.rowBytes = line.flag("--rows");
    call.bit7AtBottom = line.flag("--bit7-bottom");
    call.dotSize = line.number("--dot-size", kMinDotSize, kMaxDotSize);
    call.threshold = line.number("--threshold", 0, 255);
    // The conflict is ruled out first, so the order of the two branches below does not matter.
    // With neither flag psfMapping keeps its default.
    if (line.flag("--unicode") && line.flag("--by-number"))
        throw UsageError("--unicode und --by-number schließen einander aus.");
    if (line.flag("--unicode"))
        call.psfMapping = PsfMapping::UnicodeTable;
    else if (line.flag("--by-number"))
        call.psfMapping = PsfMapping::GlyphNumber;
    call.pixelSize = line.number("--size", 4, 64);
    // A character has eight rows and eight columns, hence the range 0 to 7 for the baseline row
    // and for the column offset below.
    call.baselineRow = line.number("--baseline", 0, 7);
    // For an EPROM image ReadTablesOrBanks has already read --offset as an address. Reading it
    // again as a column would turn down an address such as 0x8000, which lies far outside 0 to 7.
    if (!call.format->applies(FormatOption::Banks))
        call.columnOffset = line.number("--offset", 0, 7);
    call.cut = line.flag("--cut");
}

// An import reads exactly one named file into the workbook; an export names none.
void ReadFileArguments(const CommandLine& line, TableCall& call)
{
    // Uses call.output and call.force, which ReadFormatOptions must have filled in before.
    const auto& positional = line.positional();
    if (call.command == TableCommand::Import) {
        // No file and too many files are both refused, each with its own message.
        if (positional.size() != 1)
            throw UsageError(positional.empty() ? "Es fehlt die Datei, aus der eingelesen wird."
                                                : "Eingelesen wird aus genau einer Datei.");
        call.input = positional[0];
        if (call.output)
            throw UsageError("Beim Einlesen gibt es keine Zieldatei (-o).");
    } else {
        if (!positional.empty())
            throw UsageError("Unerwartetes Argument " + Quoted(positional[0]) + ".");
        if (call.force)
            throw UsageError("--force gilt nur beim Einlesen.");
    }
}

} // namespace

// A running text is named without its table letter, so texts from K and from M share the same
// default name for the same format. An export puts all its letters into the name: tables "KMP" as
// text give "LUM-KMP.txt".
std::string DefaultExportName(const TableCall& call)
{
    if (call.command == TableCommand::Text)
        return "LUM-Laufschrift" + FormatOfRunningText(call.textFormat).extension();
    return "LUM-" + call.tables + call.format->extension();
}

// The result has the command Help when help is asked for; otherwise it is complete and checked
// against the command and format, or a UsageError is thrown.
TableCall ParseTableCall(const std::vector<std::string>& arguments)
{
    TableCall call;
    if (arguments.empty())
        throw UsageError("Es fehlt der Befehl: export, import oder text.");
    // Help wins wherever it stands, even after an unknown command or where the value of another
    // option is expected. The call returned is untouched, and its default command is Help.
    for (const std::string& argument : arguments)
        if (argument == "-h" || argument == "--help")
            return call;
    // The command is set before any option is read, because CheckFormatFits and the steps after it
    // branch on it. The emptiness check above makes arguments[0] valid.
    if (arguments[0] == "export")
        call.command = TableCommand::Export;
    else if (arguments[0] == "import")
        call.command = TableCommand::Import;
    else if (arguments[0] == "text")
        return ParseTextCall({arguments.begin() + 1, arguments.end()});
    else
        throw UsageError("Unbekannter Befehl " + Quoted(arguments[0]) + ": möglich sind export, import und text.");

    // Export and import accept the same option names: the first list takes a value, the second
    // holds plain flags. --offset stands here once for both of its meanings, which are told apart
    // later by the format.
    const CommandLine line({arguments.begin() + 1, arguments.end()},
                           {"--table", "--format", "--range", "--output", "--workbook", "--banks", "--name",
                            "--dot-size", "--threshold", "--size", "--baseline", "--offset"},
                           {"--force", "--progmem", "--rows", "--bit7-bottom", "--unicode", "--by-number", "--cut"});
    // The format comes first because it decides between --table and --banks and how --offset is
    // read.
    if (!line.value("--format"))
        throw UsageError("Die Option „--format“ fehlt.");
    call.format = ParseFormat(*line.value("--format"));
    CheckFormatFits(call);
    ReadTablesOrBanks(line, call);
    ReadFormatOptions(line, call);
    ReadFileArguments(line, call);
    return call;
}

} // namespace lum
