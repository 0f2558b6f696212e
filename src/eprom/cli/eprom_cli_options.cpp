/*
 * Turns the arguments of lum-eprom into checked options and supplies its help text. The command
 * line is first split by the option table, then each text is converted by its own parser, and
 * combinations that do not fit together are refused on the way. Wrong input leaves as a UsageError
 * with a German message. The type has to be settled before the banks, because it fixes how many
 * letters are allowed and how far the list is filled up.
 */
#include "eprom/cli/eprom_cli_options.hpp"

#include "common/command_line.hpp"
#include "common/quoted.hpp"
#include "convert/dump_format.hpp"

#include <cctype>

namespace lum {

namespace {

// The chip names as the help lists them: "2764|27128|27256", "2764, 27128 und 27256",
// "2764 (4 Bänke), 27128 (8) oder 27256 (16)".
std::string ChipNames(const char* between, const char* last, bool withBanks)
{
    std::string names;
    for (int k = 0; k < EpromType::kTypeCount; ++k) {
        const EpromType type(k);
        // No separator stands before the first name, and the last name gets its own, so a list can
        // end in "und" or "oder".
        if (k > 0)
            names += k + 1 == EpromType::kTypeCount ? last : between;
        names += type.chipName();
        if (withBanks)
            names += " (" + std::to_string(type.bankCount()) + (k == 0 ? " Bänke)" : ")");
    }
    return names;
}

const std::string& EpromCliHelpText()
{
    // The text is put together once, at the first call, and stays in place afterwards, which
    // kEpromCliHelp needs because it keeps a bare pointer into it. Chip names and bank counts come
    // from EpromType, so the help follows a change of the types.
    static const std::string text =
        "Aufruf: lum-eprom [--workbook DATEI] [--type " + ChipNames("|", "|", false)
        + "] [--banks A,B,...]\n"
          "                  [--format bin|ihex|srec] [-o DATEI | --verify ABZUG [--offset N]]\n"
          "\n"
          "Erzeugt das EPROM-Abbild aus den Zeichentabellen der Arbeitsmappe, Byte für Byte\n"
          "wie die EPROM-Erstellung im Programm. Die Arbeitsmappe wird nur gelesen: ein leeres\n"
          "Codefeld zählt als \"00\", wird aber nicht zurückgeschrieben. Ein Codefeld ohne Byte\n"
          "(etwa \"ZZ\") zählt ebenso als 00 und wird auf der Standardfehlerausgabe genannt.\n"
          "\n"
          "  --workbook DATEI  Arbeitsmappe (Vorgabe: LUM-COD des Programms, siehe\n"
          "                    lum --version)\n"
          "  --type TYP        EPROM-Typ: "
        + ChipNames(", ", " oder ", true)
        + ";\n"
          "                    Vorgabe "
        + std::string(EpromType(0).chipName())
        + "\n"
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
          "  --offset N        bei --verify: die Adresse des Abzugs, an der das EPROM beginnt\n"
          "                    (dezimal oder hex mit 0x, z. B. 0x8000; Vorgabe 0)\n"
          "  -h, --help        diese Hilfe\n"
          "  -V, --version     Name und Version des Programms\n"
          "\n"
          "Die Zieldatei wird erst ersetzt, wenn das Abbild vollständig ist, und behält die\n"
          "Zugriffsrechte, Besitzer und Gruppe der bisherigen; bei einem Fehler bleibt die\n"
          "bisherige Datei erhalten. Ein symbolischer Link bleibt stehen, ersetzt wird die Datei,\n"
          "auf die er zeigt; ein Gerät, eine FIFO oder ein Terminal wird unmittelbar beschrieben.\n"
          "Rückgabewert: 0 bei Erfolg (bei --verify: der Abzug gleicht dem Abbild), 1 bei einem\n"
          "Fehler beim Lesen oder Schreiben (auch der Ausgabe) und wenn der Abzug abweicht, 2 bei\n"
          "einem fehlerhaften Aufruf.\n";
    return text;
}

// An empty bank list is refused by the list's own check, which names the item.
const std::vector<CommandOption> kEpromOptions{
    {"--workbook"},
    {"--type"},
    {"--banks", CommandOption::Takes::ValueOrEmpty},
    {"--format"},
    {"-o", CommandOption::Takes::Value, {"--output"}},
    {"--verify"},
    {"--offset"},
};

EpromType ParseType(const std::string& text)
{
    const auto type = EpromType::fromChipName(text);
    if (!type)
        throw UsageError("Unbekannter EPROM-Typ " + Quoted(text) + ": möglich sind " + ChipNames(", ", " und ", false)
                         + ".");
    return *type;
}

DumpFormat ParseFormat(const std::string& text)
{
    // Auto is not a format a user can name here. Recognition by content is asked for by leaving
    // the option out, so this result is refused like an unknown name.
    const DumpFormat format = DumpFormatOfId(text);
    if (format == DumpFormat::Auto)
        throw UsageError("Unbekanntes Format " + Quoted(text) + ": möglich sind bin, ihex und srec.");
    return format;
}

std::string ParseLetters(const std::string& list)
{
    std::string letters;
    std::size_t start = 0;
    // Each round takes the item up to the next comma, or the rest of the list. For "k,L" the first
    // item is "k" and start moves to 2; no further comma is found, "L" is added and "KL" is
    // returned. An empty list, a doubled comma or a trailing one gives an empty item, which is
    // refused.
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An item that is not exactly one character becomes 0, which is no letter, so "AB" and ""
        // fail the same test. The unsigned type matters because isalpha is undefined for negative
        // values other than EOF.
        const unsigned char c = item.size() == 1 ? static_cast<unsigned char>(item[0]) : 0;
        // isalpha depends on the locale and may accept letters above ASCII; the second test keeps
        // the result within A to Z.
        if (!std::isalpha(c) || c > 0x7F)
            throw UsageError(Quoted(item) + " in der Liste der Bänke ist kein Tabellenbuchstabe (A bis Z).");
        // Tables are named by upper-case letters, as the EPROM window shows them; "k"
        // names table "K".
        letters.push_back(static_cast<char>(std::toupper(c)));
        if (comma == std::string::npos)
            return letters;
        start = comma + 1;
    }
}

} // namespace

// Points into the function's static string, so it must not be freed and needs no copy.
const char* const kEpromCliHelp = EpromCliHelpText().c_str();

// Nothing is put between name and extension, so the extension has to bring its own dot, as in
// "EPR-COD.hex".
std::string DefaultImageName(DumpFormat format) { return "EPR-COD" + std::string(NameOfDumpFormat(format).extension); }

EpromCliOptions ParseEpromCliOptions(const std::vector<std::string>& arguments)
{
    const CommandLine line(arguments, kEpromOptions, CommandLine::Positionals::Refused);
    EpromCliOptions options;
    options.workbook = line.value("--workbook");
    options.output = line.value("-o");
    options.verify = line.value("--verify");
    // These four stay optional texts until they are checked below, so an option that was left out
    // can be told from one with a bad value. The order of the checks decides which message appears
    // when several things are wrong.
    const std::optional<std::string> typeText = line.value("--type");
    const std::optional<std::string> bankList = line.value("--banks");
    const std::optional<std::string> formatText = line.value("--format");
    const std::optional<std::string> offsetText = line.value("--offset");

    if (typeText)
        options.type = ParseType(*typeText);
    if (options.verify && options.output)
        throw UsageError("„--verify“ vergleicht nur und schreibt keine Datei; „-o“ passt nicht dazu.");
    if (offsetText) {
        // Tested before the number is parsed, so an offset without --verify is reported as
        // misplaced even if its text is no address.
        if (!options.verify)
            throw UsageError("„--offset“ gilt nur beim Vergleich mit einem Abzug (--verify).");
        // The optional keeps a valid offset of 0 apart from a text that is no address.
        const std::optional<std::uint64_t> offset = ParseDumpOffset(*offsetText);
        if (!offset)
            throw UsageError("Die Option „--offset“ braucht eine Adresse (dezimal oder hex mit 0x), nicht "
                             + Quoted(*offsetText) + ".");
        options.dumpOffset = *offset;
    }
    if (formatText) {
        options.format = ParseFormat(*formatText);
        // Records that the format was named, since the format value alone cannot tell an explicit
        // choice from the default. With --verify, a missing format means that the dump's format is
        // recognised by its content.
        options.formatGiven = true;
    }
    const auto bankCount = static_cast<std::size_t>(options.type.bankCount());
    // A missing option gives an empty string, which the padding below turns into all A. An option
    // given with an empty list goes through ParseLetters and is refused.
    options.bankLetters = bankList ? ParseLetters(*bankList) : std::string();
    // This test has to come before the resize, which would otherwise silently cut off the surplus
    // letters.
    if (options.bankLetters.size() > bankCount)
        throw UsageError("Zu viele Bänke: Der " + std::string(options.type.chipName()) + " hat "
                         + std::to_string(bankCount) + ", angegeben sind " + std::to_string(options.bankLetters.size())
                         + ".");
    // Afterwards there is exactly one letter per bank, so a bank number can index the string
    // directly. With four banks, "KL" becomes "KLAA".
    options.bankLetters.resize(bankCount, 'A');
    return options;
}

} // namespace lum
