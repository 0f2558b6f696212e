#include "convert/cli/table_call.hpp"

#include "common/command_line.hpp"
#include "common/playback_speed_bar.hpp"
#include "common/quoted.hpp"
#include "common/table_letter.hpp"
#include "convert/convert_error.hpp"

#include <charconv>
#include <map>

namespace lum {

const char* const kTableCallHelp =
    "Aufruf: lum-table export --table LISTE --format c|text|png|psf [--range VON-BIS]\n"
    "                        [-o DATEI|-] [--workbook DATEI] [Optionen]\n"
    "        lum-table import --table T --format psf|font|text|png [--range VON-BIS]\n"
    "                        [--force] [--workbook DATEI] [Optionen] DATEI\n"
    "        lum-table import --format eprom --banks LISTE [--force] [--workbook DATEI] DATEI\n"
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
    "                    auch gzip), font: jede Schrift, die FreeType öffnet (BDF, PCF,\n"
    "                    TrueType, OpenType), eprom: EPROM-Abbild (bin, Intel-HEX, S-Record)\n"
    "  --range VON-BIS   nur diese Zeichennummern (0 bis 255), z. B. 32-127 oder 65\n"
    "  -o, --output DATEI\n"
    "                    Zieldatei der Ausgabe; - schreibt auf die Standardausgabe\n"
    "                    (Vorgabe: LUM-<Tabellen>.h, .txt, .png oder .psf hier)\n"
    "  --workbook DATEI  Arbeitsmappe (Vorgabe: LUM-COD des Programms, siehe\n"
    "                    lum --version)\n"
    "  --force           Zeichen, die schon Codes enthalten, ohne Rückfrage überschreiben\n"
    "  --banks LISTE     EPROM: die eigene Tabelle jeder Bank der Reihe nach, - lässt eine\n"
    "                    Bank aus, z. B. K,L,-,M\n"
    "\n"
    "C-Header:  --name NAME (Name des Feldes), --progmem, --rows (Zeilenbytes statt\n"
    "           Spaltenbytes), --bit7-bottom (Bit 7 ist der untere Punkt)\n"
    "PNG:       --dot-size N (Punktgröße in Pixeln), --threshold N (Helligkeit 0 bis 255,\n"
    "           ab der ein Punkt beim Einlesen als an gilt)\n"
    "Schriften: --unicode (Zeichen über die Unicode-Tabelle der Schrift an ihren\n"
    "           Windows-1252-Platz), --size PX (Pixelgröße von Umrissschriften),\n"
    "           --baseline N (Zeile der Grundlinie, von unten), --offset N (erste Spalte),\n"
    "           --cut (zu große Zeichen abschneiden statt abzulehnen)\n"
    "Laufschrift (text): der TEXT mit den Zeichen der Tabelle T, Windows-1252;\n"
    "           --format c: die Spalten als C-Header, bin: roh, ein Byte je Spalte,\n"
    "           gif: jeder Schritt ein Bild, png: der ganze Text in einem Bild;\n"
    "           --modules N (Module nebeneinander, 1 bis 16, Vorgabe 4),\n"
    "           --mode static|columns|characters (stehend, spaltenweise, zeichenweise;\n"
    "           Vorgabe columns), --speed MS (1 bis 5000 ms je Schritt, Vorgabe 100),\n"
    "           --no-gap (keine Leerspalte zwischen den Zeichen), --name, --progmem,\n"
    "           --dot-size wie oben\n"
    "  -h, --help        diese Hilfe\n"
    "\n"
    "Eingebaute Tabellen (A bis J) werden nie beschrieben. Ein Einlesen wird in einem\n"
    "Zug gespeichert: ganz oder gar nicht.\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei einem Fehler, 2 bei einem fehlerhaften Aufruf.\n";

namespace {

CharacterFormat ParseFormat(const std::string& text)
{
    static const std::map<std::string, CharacterFormat> formats{
        {"c", CharacterFormat::CHeader},        {"text", CharacterFormat::TextArt},
        {"png", CharacterFormat::PngSheet},     {"psf", CharacterFormat::ConsoleFont},
        {"font", CharacterFormat::AnyFont},     {"eprom", CharacterFormat::EpromDump},
    };
    const auto found = formats.find(text);
    if (found == formats.end())
        throw UsageError("Unbekanntes Format " + Quoted(text) + ": möglich sind c, text, png, psf, font und eprom.");
    return found->second;
}

char TableLetterOf(const std::string& item, bool allowSkip)
{
    if (allowSkip && item == "-")
        return '-';
    const unsigned char c = item.size() == 1 ? static_cast<unsigned char>(item[0]) : 0;
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c);
    throw UsageError(Quoted(item) + " ist kein Tabellenbuchstabe (A bis Z).");
}

std::string ParseLetters(const std::string& list, bool allowSkip)
{
    if (list == "all") {
        std::string all;
        for (int table = 1; table <= kTableCount; ++table)
            all.push_back(TableLetter(table));
        return all;
    }
    std::string letters;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        letters.push_back(TableLetterOf(list.substr(start, comma - start), allowSkip));
        if (comma == std::string::npos)
            return letters;
        start = comma + 1;
    }
}

int ParseNumber(const CommandLine& line, const std::string& name, int lowest, int highest)
{
    const std::string text = *line.value(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        throw UsageError("Die Option " + Quoted(name) + " braucht eine Zahl von " + std::to_string(lowest)
                         + " bis " + std::to_string(highest) + ", nicht " + Quoted(text) + ".");
    return value;
}

std::optional<int> OptionalNumber(const CommandLine& line, const std::string& name, int lowest, int highest)
{
    if (!line.value(name))
        return std::nullopt;
    return ParseNumber(line, name, lowest, highest);
}

void CheckFormatFits(const TableCall& call)
{
    const bool exportable = call.format == CharacterFormat::CHeader || call.format == CharacterFormat::TextArt
        || call.format == CharacterFormat::PngSheet || call.format == CharacterFormat::ConsoleFont;
    if (call.command == TableCommand::Export && !exportable)
        throw UsageError("Ausgeben lässt sich als c, text, png oder psf.");
    if (call.command == TableCommand::Import && call.format == CharacterFormat::CHeader)
        throw UsageError("Einlesen lässt sich psf, font, text, png oder eprom.");
}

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

TableCall ParseTextCall(const std::vector<std::string>& arguments)
{
    const CommandLine line(arguments,
                           {"--table", "--text", "--format", "--modules", "--output", "--workbook", "--speed",
                            "--dot-size", "--mode", "--name"},
                           {"--no-gap", "--progmem"});
    TableCall call;
    call.command = TableCommand::Text;
    for (const char* required : {"--table", "--text", "--format"})
        if (!line.value(required))
            throw UsageError("Die Option " + Quoted(required) + " fehlt.");
    call.tables = ParseLetters(*line.value("--table"), false);
    if (call.tables.size() != 1)
        throw UsageError("Eine Laufschrift zeichnet genau eine Tabelle.");
    call.text = *line.value("--text");
    call.textFormat = Choice<RunningTextFormat>(
        "--format", *line.value("--format"),
        {{"c", RunningTextFormat::CHeader}, {"bin", RunningTextFormat::Binary},
         {"gif", RunningTextFormat::Gif}, {"png", RunningTextFormat::Png}},
        "c, bin, gif und png");
    if (line.value("--mode"))
        call.motion = Choice<TextMotion>(
            "--mode", *line.value("--mode"),
            {{"static", TextMotion::Static}, {"columns", TextMotion::ByColumn}, {"characters", TextMotion::ByCharacter}},
            "static, columns und characters");
    call.modules = OptionalNumber(line, "--modules", 1, kMaxModules).value_or(call.modules);
    call.speed = OptionalNumber(line, "--speed", PlaybackSpeedBar::kMin, PlaybackSpeedBar::kMax).value_or(call.speed);
    call.dotSize = OptionalNumber(line, "--dot-size", 2, 64);
    call.noGap = line.flag("--no-gap");
    call.arrayName = line.value("--name");
    call.progmem = line.flag("--progmem");
    call.workbook = line.value("--workbook");
    call.output = line.value("--output");
    if (!line.positional().empty())
        throw UsageError("Unerwartetes Argument " + Quoted(line.positional()[0]) + ".");
    return call;
}

} // namespace

std::string DefaultExportName(const TableCall& call)
{
    if (call.command == TableCommand::Text) {
        static const std::map<RunningTextFormat, const char*> extensions{
            {RunningTextFormat::CHeader, ".h"}, {RunningTextFormat::Binary, ".bin"},
            {RunningTextFormat::Gif, ".gif"},   {RunningTextFormat::Png, ".png"}};
        return std::string("LUM-Laufschrift") + extensions.at(call.textFormat);
    }
    const char* extension = ".txt";
    switch (call.format) {
    case CharacterFormat::CHeader: extension = ".h"; break;
    case CharacterFormat::PngSheet: extension = ".png"; break;
    case CharacterFormat::ConsoleFont: extension = ".psf"; break;
    default: break;
    }
    return "LUM-" + call.tables + extension;
}

TableCall ParseTableCall(const std::vector<std::string>& arguments)
{
    TableCall call;
    if (arguments.empty())
        throw UsageError("Es fehlt der Befehl: export, import oder text.");
    for (const std::string& argument : arguments)
        if (argument == "-h" || argument == "--help")
            return call;
    if (arguments[0] == "export")
        call.command = TableCommand::Export;
    else if (arguments[0] == "import")
        call.command = TableCommand::Import;
    else if (arguments[0] == "text")
        return ParseTextCall({arguments.begin() + 1, arguments.end()});
    else
        throw UsageError("Unbekannter Befehl " + Quoted(arguments[0]) + ": möglich sind export, import und text.");

    const CommandLine line({arguments.begin() + 1, arguments.end()},
                           {"--table", "--format", "--range", "--output", "--workbook", "--banks", "--name",
                            "--dot-size", "--threshold", "--size", "--baseline", "--offset"},
                           {"--force", "--progmem", "--rows", "--bit7-bottom", "--unicode", "--cut"});
    if (!line.value("--format"))
        throw UsageError("Die Option „--format“ fehlt.");
    call.format = ParseFormat(*line.value("--format"));
    CheckFormatFits(call);
    if (call.format == CharacterFormat::EpromDump) {
        if (!line.value("--banks"))
            throw UsageError("Zum Einlesen eines EPROM-Abbilds gehört --banks, z. B. --banks K,L,-,M.");
        if (line.value("--table"))
            throw UsageError("Beim EPROM-Abbild nennt --banks die Tabellen, nicht --table.");
        call.bankTables = ParseLetters(*line.value("--banks"), true);
        if (call.bankTables.size() > 16)
            throw UsageError("Ein EPROM hat höchstens 16 Bänke.");
    } else {
        if (!line.value("--table"))
            throw UsageError("Die Option „--table“ fehlt.");
        call.tables = ParseLetters(*line.value("--table"), false);
        if (call.command == TableCommand::Import && call.tables.size() != 1)
            throw UsageError("Eingelesen wird in genau eine Tabelle.");
    }
    if (line.value("--range")) {
        try {
            call.range = CharacterRange::parse(*line.value("--range"));
        } catch (const ConvertError& error) {
            throw UsageError(error.what());
        }
    }
    call.workbook = line.value("--workbook");
    call.output = line.value("--output");
    call.force = line.flag("--force");
    call.arrayName = line.value("--name");
    call.progmem = line.flag("--progmem");
    call.rowBytes = line.flag("--rows");
    call.bit7AtBottom = line.flag("--bit7-bottom");
    call.dotSize = OptionalNumber(line, "--dot-size", 2, 64);
    call.threshold = OptionalNumber(line, "--threshold", 0, 255);
    call.unicode = line.flag("--unicode");
    call.pixelSize = OptionalNumber(line, "--size", 4, 64);
    call.baselineRow = OptionalNumber(line, "--baseline", 0, 7);
    call.columnOffset = OptionalNumber(line, "--offset", 0, 7);
    call.cut = line.flag("--cut");

    const auto& positional = line.positional();
    if (call.command == TableCommand::Import) {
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
    return call;
}

} // namespace lum
