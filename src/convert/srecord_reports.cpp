#include "convert/srecord_reports.hpp"

#include <array>
#include <charconv>
#include <cstdio>

namespace lum {
namespace {

constexpr std::string_view kWarningMark = "warning: ";

// A reason of the library and what it means to the user: either a sentence about one
// line, or the rest of a sentence about the whole file.
struct KnownReason {
    // Compared as a prefix, so a reason that goes on with details still matches.
    std::string_view start;
    bool aboutLine;
    const char* german;
};

// Every reason the Intel HEX and S-record readers give; a reason is known by its
// start, since some go on with numbers ("checksum mismatch (B6 != 00)").
constexpr std::array kKnownReasons{
    KnownReason{"checksum mismatch", true, "Die Prüfsumme stimmt nicht."},
    KnownReason{"hexadecimal digit expected", true,
                "Die Zeile ist unvollständig oder enthält ein Zeichen, das keine Hex-Ziffer ist."},
    KnownReason{"end-of-line expected", true, "Die Zeile geht über das Ende ihres Datensatzes hinaus."},
    KnownReason{"premature end-of-file", true, "Die Datei endet mitten in einem Datensatz."},
    KnownReason{"ignoring garbage lines", true, "Die Zeile ist kein Datensatz."},
    KnownReason{"garbage lines ignored", true, "Die Zeile ist kein Datensatz."},
    KnownReason{"colon", true, "Die Zeile beginnt nicht mit einem Doppelpunkt."},
    KnownReason{"'S' expected", true, "Die Zeile beginnt nicht mit „S“."},
    KnownReason{"illegal character", true, "Die Zeile enthält ein unzulässiges Zeichen."},
    KnownReason{"line too long", true, "Die Zeile ist zu lang."},
    KnownReason{"record type", true, "Die Satzart ist unbekannt."},
    KnownReason{"line length invalid", true, "Die Länge des Datensatzes stimmt nicht."},
    KnownReason{"record length", true, "Die Länge des Datensatzes stimmt nicht."},
    KnownReason{"invalid record length", true, "Die Länge des Datensatzes stimmt nicht."},
    KnownReason{"data length", true, "Die Zahl der Datenbytes stimmt nicht."},
    KnownReason{"length field must be", true, "Das Längenfeld passt nicht zur Satzart."},
    KnownReason{"EOF data length field must be zero", true, "Der Schlusssatz darf keine Daten enthalten."},
    KnownReason{"address field must be zero", true, "Das Adressfeld dieser Satzart muss 0000 sein."},
    KnownReason{"end-of-file record's address field", true, "Das Adressfeld des Schlusssatzes muss 0000 sein."},
    KnownReason{"data in termination record", true, "Der Schlusssatz enthält Daten."},
    KnownReason{"data in execution start address record", true, "Der Satz der Startadresse enthält Daten."},
    KnownReason{"address in header record", true, "Der Kopfsatz (S0) hat eine Adresse, die nicht 0000 ist."},
    KnownReason{"redundant header record", true, "Der Kopfsatz (S0) kommt ein zweites Mal vor."},
    KnownReason{"redundant termination record", true, "Der Schlusssatz kommt ein zweites Mal vor."},
    KnownReason{"redundant execution start address record", true, "Die Startadresse kommt ein zweites Mal vor."},
    KnownReason{"termination record should be last", true, "Nach dem Schlusssatz folgen weitere Datensätze."},
    KnownReason{"the execution start record is not the last", true,
                "Nach dem Satz der Startadresse folgen weitere Datensätze."},
    KnownReason{"end-of-file expected", true, "Nach dem Schlusssatz folgt noch Text."},
    KnownReason{"data record count mismatch", true, "Die Zahl der Datensätze im Zählsatz (S5 oder S6) stimmt nicht."},
    KnownReason{"data address", true, "Die Adresse ist zu groß."},
    KnownReason{"addresses", true, "Die Adresse ist zu groß."},
    KnownReason{"multiple", true, "Eine Adresse ist mehrfach belegt."},
    KnownReason{"file contains no data", false, "enthält keine Daten."},
    KnownReason{"no data", false, "enthält keine Daten."},
    KnownReason{"no end-of-file record", false, "ist unvollständig: Der Schlusssatz :00000001FF fehlt."},
    KnownReason{"no execution start address record", false,
                "ist unvollständig: Der Schlusssatz (S7, S8 oder S9) fehlt."},
};

// Warnings about nothing the EPROM holds: the S0 header is optional, and a data record
// without bytes names no address.
constexpr std::array<std::string_view, 2> kHarmlessWarnings{"no header record", "empty data record ignored"};

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

} // namespace

SrecordReport ParseSrecordMessage(std::string_view message, std::string_view fileName)
{
    SrecordReport report;
    if (StartsWith(message, fileName) && StartsWith(message.substr(fileName.size()), ": "))
        message.remove_prefix(fileName.size() + 2);
    const char* const end = message.data() + message.size();
    int line = 0;
    const auto [digitsEnd, error] = std::from_chars(message.data(), end, line);
    const std::string_view afterDigits(digitsEnd, static_cast<std::size_t>(end - digitsEnd));
    if (error == std::errc() && line > 0 && StartsWith(afterDigits, ": ")) {
        report.line = line;
        message = afterDigits.substr(2);
    }
    if (StartsWith(message, kWarningMark)) {
        report.warning = true;
        message.remove_prefix(kWarningMark.size());
    }
    report.reason = std::string(message);
    return report;
}

void SrecordReportCatcher::message_v(const char* format, va_list arguments)
{
    std::array<char, 1024> text{};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Cuts a message after 1023 characters; the last byte holds the ending zero.
    std::vsnprintf(text.data(), text.size(), format, arguments);
#pragma GCC diagnostic pop
    last_ = ParseSrecordMessage(text.data(), fileName_);
    if (!last_.warning)
        return; // exit() follows
    // Both lists are compared whole, so a tolerated reason must match the library's text exactly.
    for (std::string_view harmless : kHarmlessWarnings) {
        if (last_.reason == harmless)
            return;
    }
    for (const std::string& tolerated : tolerated_) {
        if (last_.reason == tolerated)
            return;
    }
    throw last_;
}

// Throws whatever message_v kept last, so it relies on the message coming first.
void SrecordReportCatcher::exit(int) { throw last_; }

std::string SrecordReportMessage(const SrecordReport& report, const std::string& filePhrase)
{
    const std::string where = report.line > 0 ? ", Zeile " + std::to_string(report.line) : std::string();
    for (const KnownReason& known : kKnownReasons) {
        if (!StartsWith(report.reason, known.start))
            continue;
        if (!known.aboutLine)
            return filePhrase + " " + known.german;
        return filePhrase + " ist beschädigt" + where + ": " + known.german;
    }
    // A reason not in the table still reaches the user in German, by its place.
    if (report.line == 0)
        return filePhrase + " lässt sich nicht lesen.";
    return filePhrase + " ist beschädigt" + where + ": Die Zeile ist kein gültiger Datensatz.";
}

} // namespace lum
