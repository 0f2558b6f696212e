#include "shell/help_text_file.hpp"

#include "common/cp1252.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace lum {

std::vector<std::string> SplitHelpTextLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t cr = bytes.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, cr - start));
        start = cr + 1;
        if (start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::string ShownHelpText(std::string_view bytes)
{
    std::string shown;
    shown.reserve(bytes.size() + bytes.size() / 16);
    for (const auto& line : SplitHelpTextLines(bytes)) {
        shown += line;
        shown += "\r\n";
    }
    return Cp1252ToUtf8(shown);
}

std::string ReadHelpTextFile(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            throw LumError("Die Datei \"" + path + "\" wurde nicht gefunden.");
        throw LumError("Die Datei \"" + path + "\" lässt sich nicht lesen: " + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode))
        throw LumError("\"" + path + "\" ist ein Verzeichnis, keine Textdatei.");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LumError("Die Datei \"" + path + "\" lässt sich nicht lesen (keine Leseberechtigung?).");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw LumError("Beim Lesen der Datei \"" + path + "\" ist ein Fehler aufgetreten.");
    return bytes;
}

} // namespace lum
