#include "eprom/cli/eprom_cli_options.hpp"

#include "common/quoted.hpp"

#include <cctype>
#include <set>
#include <string_view>

namespace lum {

const char* const kEpromCliHelp =
    "Aufruf: lum-eprom [--workbook DATEI] [--type 2764|27128|27256] [--banks A,B,...]\n"
    "                  [--format bin|ihex|srec] [-o DATEI | --verify ABZUG]\n"
    "\n"
    "Erzeugt das EPROM-Abbild aus den Zeichentabellen der Arbeitsmappe, Byte für Byte\n"
    "wie die EPROM-Erstellung im Programm. Die Arbeitsmappe wird nur gelesen: ein leeres\n"
    "Codefeld zählt als \"00\", wird aber nicht zurückgeschrieben.\n"
    "\n"
    "  --workbook DATEI  Arbeitsmappe (Vorgabe: LUM-COD des Programms, siehe\n"
    "                    lum --version)\n"
    "  --type TYP        EPROM-Typ: 2764 (4 Bänke), 27128 (8) oder 27256 (16);\n"
    "                    Vorgabe 2764\n"
    "  --banks LISTE     Tabellenbuchstaben A bis Z der Bänke 0, 1, 2 ..., durch Kommas\n"
    "                    getrennt, höchstens so viele wie der Typ Bänke hat; Bänke ohne\n"
    "                    Angabe nehmen Tabelle A (Vorgabe: alle A). Kleinbuchstaben\n"
    "                    gelten als Großbuchstaben: k,l steht für K,L\n"
    "  --format FORMAT   bin: rohes Abbild (Vorgabe), ihex: Intel-HEX,\n"
    "                    srec: Motorola-S-Record; bei --verify das Format des Abzugs\n"
    "                    (Vorgabe: am Inhalt erkannt)\n"
    "  -o, --output DATEI\n"
    "                    Zieldatei, „-“ für die Standardausgabe (Vorgabe: EPR-COD neben\n"
    "                    der Arbeitsmappe, bei ihex EPR-COD.hex, bei srec EPR-COD.srec)\n"
    "  --verify ABZUG    schreibt kein Abbild, sondern vergleicht den Abzug eines\n"
    "                    programmierten EPROMs (vom Programmiergerät ausgelesen) mit dem\n"
    "                    Abbild, das Arbeitsmappe, Typ und Bänke ergeben, und nennt jeden\n"
    "                    Unterschied mit Bank, Tabelle, Zeichen und Spalte\n"
    "  -h, --help        diese Hilfe\n"
    "\n"
    "Die Zieldatei wird erst ersetzt, wenn das Abbild vollständig ist, und behält die\n"
    "Zugriffsrechte, Besitzer und Gruppe der bisherigen; bei einem Fehler bleibt die\n"
    "bisherige Datei erhalten. Ein symbolischer Link bleibt stehen, ersetzt wird die Datei,\n"
    "auf die er zeigt; ein Gerät, eine FIFO oder ein Terminal wird unmittelbar beschrieben.\n"
    "Rückgabewert: 0 bei Erfolg (bei --verify: der Abzug gleicht dem Abbild), 1 bei einem\n"
    "Fehler beim Lesen oder Schreiben (auch der Ausgabe) und wenn der Abzug abweicht, 2 bei\n"
    "einem fehlerhaften Aufruf.\n";

namespace {

EpromType parseType(const std::string& text)
{
    const auto type = EpromType::fromChipName(text);
    if (!type)
        throw EpromUsageError("Unbekannter EPROM-Typ " + Quoted(text) + ": möglich sind 2764, 27128 und 27256.");
    return *type;
}

ImageFormat parseFormat(const std::string& text)
{
    if (text == "bin")
        return ImageFormat::Binary;
    if (text == "ihex")
        return ImageFormat::IntelHex;
    if (text == "srec")
        return ImageFormat::MotorolaSRecord;
    throw EpromUsageError("Unbekanntes Format " + Quoted(text) + ": möglich sind bin, ihex und srec.");
}

std::string parseLetters(const std::string& list)
{
    std::string letters;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const unsigned char c = item.size() == 1 ? static_cast<unsigned char>(item[0]) : 0;
        if (!std::isalpha(c) || c > 0x7F)
            throw EpromUsageError(Quoted(item) + " in der Liste der Bänke ist kein Tabellenbuchstabe (A bis Z).");
        // Tables are named by upper-case letters, as the EPROM window shows them; "k"
        // names table "K".
        letters.push_back(static_cast<char>(std::toupper(c)));
        if (comma == std::string::npos)
            return letters;
        start = comma + 1;
    }
}

} // namespace

std::string DefaultImageName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::IntelHex:
        return "EPR-COD.hex";
    case ImageFormat::MotorolaSRecord:
        return "EPR-COD.srec";
    case ImageFormat::Binary:
        break;
    }
    return "EPR-COD";
}

EpromCliOptions ParseEpromCliOptions(const std::vector<std::string>& arguments)
{
    EpromCliOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            options.help = true;
            return options;
        }
    }
    std::optional<std::string> typeText, bankList, formatText;
    std::set<std::string> seen;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            const std::size_t equals = name.find('=');
            if (equals != std::string::npos) {
                value = name.substr(equals + 1);
                name.resize(equals);
            }
        }
        std::optional<std::string>* target = nullptr;
        if (name == "--workbook")
            target = &options.workbook;
        else if (name == "--type")
            target = &typeText;
        else if (name == "--banks")
            target = &bankList;
        else if (name == "--format")
            target = &formatText;
        else if (name == "-o" || name == "--output") {
            name = "-o";
            target = &options.output;
        } else if (name == "--verify")
            target = &options.verify;
        else if (!name.empty() && name[0] == '-')
            throw EpromUsageError("Unbekannte Option " + Quoted(arguments[i]) + ".");
        else
            throw EpromUsageError("Unerwartetes Argument " + Quoted(name) + ".");

        if (!seen.insert(name).second)
            throw EpromUsageError("Die Option " + Quoted(name) + " ist mehrfach angegeben.");
        if (!value) {
            if (i + 1 == arguments.size())
                throw EpromUsageError("Die Option " + Quoted(name) + " braucht einen Wert.");
            value = arguments[++i];
        }
        if (value->empty() && target != &bankList)
            throw EpromUsageError("Die Option " + Quoted(name) + " braucht einen Wert.");
        *target = std::move(*value);
    }

    if (typeText)
        options.type = parseType(*typeText);
    if (options.verify && options.output)
        throw EpromUsageError("„--verify“ vergleicht nur und schreibt keine Datei; „-o“ passt nicht dazu.");
    if (formatText) {
        options.format = parseFormat(*formatText);
        options.formatGiven = true;
    }
    const auto bankCount = static_cast<std::size_t>(options.type.bankCount());
    options.bankLetters = bankList ? parseLetters(*bankList) : std::string();
    if (options.bankLetters.size() > bankCount)
        throw EpromUsageError("Zu viele Bänke: Der " + std::string(options.type.chipName()) + " hat "
                              + std::to_string(bankCount) + ", angegeben sind "
                              + std::to_string(options.bankLetters.size()) + ".");
    options.bankLetters.resize(bankCount, 'A');
    return options;
}

} // namespace lum
