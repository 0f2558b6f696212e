/*
 * Turns libsrecord's messages into a thrown report and that report into a German sentence. The
 * catcher formats a message, splits it into line, warning flag and reason, and keeps the result in
 * last_. A warning is thrown at once unless it is on one of two lists; after a fatal message the
 * library's call of exit() throws the kept report. SrecordReportMessage picks the German wording
 * by how the reason starts.
 */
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

constexpr std::array kKnownReasons{
    KnownReason{"checksum mismatch", true, "Die Prüfsumme stimmt nicht."},
    KnownReason{"hexadecimal digit expected", true,
                "Die Zeile ist unvollständig oder enthält ein Zeichen, das keine Hex-Ziffer ist."},
    KnownReason{"premature end-of-file", true, "Die Datei endet mitten in einem Datensatz."},
    KnownReason{"ignoring garbage lines", true, "Die Zeile ist kein Datensatz."},
    KnownReason{"record type not recognised", true, "Die Satzart ist unbekannt."},
    KnownReason{"line length invalid", true, "Die Länge des Datensatzes stimmt nicht."},
    KnownReason{"data record count mismatch", true,
                "Die Zahl der Datensätze im Zählsatz (S5 oder S6) stimmt nicht."},
    KnownReason{"file contains no data", false, "enthält keine Daten."},
    KnownReason{"no end-of-file record", false, "ist unvollständig: Der Schlusssatz :00000001FF fehlt."},
    KnownReason{"no execution start address record", false,
                "ist unvollständig: Der Schlusssatz (S7, S8 oder S9) fehlt."},
};

// Warnings about nothing the EPROM holds: the S0 header is optional, and a data record
// without bytes names no address.
constexpr std::array<std::string_view, 2> kHarmlessWarnings{"no header record", "empty data record ignored"};

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

} // namespace

SrecordReport ParseSrecordMessage(std::string_view message, std::string_view fileName)
{
    SrecordReport report;
    if (startsWith(message, fileName) && startsWith(message.substr(fileName.size()), ": "))
        message.remove_prefix(fileName.size() + 2);
    const char* const end = message.data() + message.size();
    int line = 0;
    const auto [digitsEnd, error] = std::from_chars(message.data(), end, line);
    const std::string_view afterDigits(digitsEnd, static_cast<std::size_t>(end - digitsEnd));
    // A number counts as a line only with ": " after it; otherwise it stays part of the reason and
    // the line stays 0.
    if (error == std::errc() && line > 0 && startsWith(afterDigits, ": ")) {
        report.line = line;
        message = afterDigits.substr(2);
    }
    if (startsWith(message, kWarningMark)) {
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
        if (!startsWith(report.reason, known.start))
            continue;
        if (!known.aboutLine)
            return filePhrase + " " + known.german;
        return filePhrase + " ist beschädigt" + where + ": " + known.german;
    }
    return filePhrase + " ist beschädigt" + where + ": „" + report.reason + "“ (Meldung von libsrecord).";
}

} // namespace lum
