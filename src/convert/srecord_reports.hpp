#pragma once

#include <srecord/quit.h>

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// One message of libsrecord about a text it reads: the line it names (0 when it names
// none), whether it is only a warning, and the reason in the library's English words.
struct SrecordReport {
    int line = 0;
    bool warning = false;
    std::string reason;
};

// Splits a message "NAME: LINE: [warning: ]REASON" of the library reading the file NAME.
SrecordReport ParseSrecordMessage(std::string_view message, std::string_view fileName);

// Takes the place of libsrecord's default way out, which prints to standard error and
// ends the process. Nothing is printed: a fatal error is thrown as an SrecordReport, and
// so is every warning except the harmless ones, since a dump that the library had to
// patch up is not what the EPROM holds.
class SrecordReportCatcher : public srecord::quit {
public:
    explicit SrecordReportCatcher(std::string fileName) : fileName_(std::move(fileName)) {}

    // A warning the reader of this file may pass over, besides the harmless ones.
    void tolerate(std::string reason) { tolerated_.push_back(std::move(reason)); }

protected:
    void message_v(const char* format, va_list arguments) override;
    void exit(int status) override;

private:
    std::string fileName_;
    std::vector<std::string> tolerated_;
    SrecordReport last_;
};

// The German message for a report about a file, after the file's phrase ("Die
// Intel-HEX-Datei „NAME“"): "… ist beschädigt, Zeile 3: Die Prüfsumme stimmt nicht."
std::string SrecordReportMessage(const SrecordReport& report, const std::string& filePhrase);

} // namespace lum
