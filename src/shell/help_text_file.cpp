/*
 * Reads a help text and turns its Windows-1252 bytes into UTF-8 for showing. Both conversions take
 * their lines from SplitHelpTextLines, so they agree on where a line ends and differ only in the
 * line end they add and in how they treat control characters.
 */
#include "shell/help_text_file.hpp"

#include "common/cp1252.hpp"
#include "common/file_read.hpp"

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
        // "a\r\nb\r" gives "a" and "b"; after the last line end start equals the size, so no empty
        // line follows.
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

namespace {

bool IsControlCharacter(unsigned char byte)
{
    // Tested after conversion, because bytes from 0x80 up include printable characters: 0x80 is
    // the euro sign, U+20AC.
    const char32_t codePoint = Cp1252ToCodePoint(byte);
    return (codePoint < 0x20 && codePoint != '\t') || (codePoint >= 0x7F && codePoint <= 0x9F);
}

} // namespace

std::string DisplayedHelpText(std::string_view bytes)
{
    std::string displayed;
    displayed.reserve(bytes.size() + bytes.size() / 16);
    for (const auto& line : SplitHelpTextLines(bytes)) {
        std::size_t runStart = 0;
        // The extra pass at i == line.size() writes out the last run, which no control character
        // ends.
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && !IsControlCharacter(static_cast<unsigned char>(line[i])))
                continue;
            displayed += Cp1252ToUtf8(std::string_view(line).substr(runStart, i - runStart));
            if (i < line.size())
                displayed += kControlCharacterMark;
            runStart = i + 1;
        }
        displayed += '\n';
    }
    return displayed;
}

std::string ReadHelpTextFile(const std::string& path)
{
    const FileImage file = ReadWholeFile(path, kHelpTextSizeLimit);
    return std::string(file.bytes.begin(), file.bytes.end());
}

} // namespace lum
