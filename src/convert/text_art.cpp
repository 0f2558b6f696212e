/*
 * Converts between pictures made of "#" and "." and a GlyphTable, in which each character is eight
 * bytes, one per column, with bit 7 as the top dot. Reading goes through Parser: nextLine moves a
 * single cursor over the text, run asks headerCode for the number, then hands eight lines to
 * readRow, which sets the bits. Any deviation ends in fail, which puts the file name and current
 * line number before the message. Writing walks the table and turns the same bits back into lines
 * under ready-made headers.
 */
#include "convert/text_art.hpp"

#include "common/hex_text.hpp"
#include "common/quoted.hpp"
#include "convert/character_name.hpp"
#include "convert/convert_error.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace lum {
namespace {

// "65 (hex 41)": decimal as everywhere, with the hex the file's header line writes.
std::string CharacterNumber(std::uint8_t code) { return std::to_string(code) + " (hex " + HexByteText(code) + ")"; }

// Both the lines of a picture and the dots in a line.
constexpr std::size_t kSize = 8;

// Value of an upper-case hex digit, or -1 for any other character, lower case included, so "= 4a"
// is refused as a header.
int UpperHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Editors leave invisible trailing blanks and CR of CR LF line ends; they are no part of
// a picture.
std::string_view WithoutTrailingBlanks(std::string_view line)
{
    // A line of blanks alone becomes empty: skipped between characters, but refused inside a
    // picture, where it has 0 instead of 8 dots.
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Takes an unsigned char because a plain char may be signed: a byte from 0x80 up would then be
// negative and pass for a control code.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A line as a message quotes it: a file of one endless line still gives a message that
// fits a message box, and a control byte (a NUL would end the message) is shown by name.
std::string QuotedLine(std::string_view line)
{
    // Control bytes are spelled out before the text is cut, so their longer names count towards
    // the limit.
    std::string shown;
    for (const char c : line) {
        if (IsControl(static_cast<unsigned char>(c)))
            shown += "<" + CharacterName(static_cast<std::uint8_t>(c)) + ">";
        else
            shown += c;
    }
    return QuotedStart(shown, 40);
}

// The unexpected byte of a picture line, as a message can show it.
std::string DotText(char dot)
{
    const auto byte = static_cast<unsigned char>(dot);
    if (IsControl(byte))
        return "das Steuerzeichen " + CharacterName(byte);
    // One byte from 0x80 up is no complete UTF-8 character and would garble the message, so it
    // appears as hex.
    if (byte >= 0x80)
        return "das Byte " + HexByteText(byte);
    return "„" + std::string(1, dot) + "“";
}

class Parser {
public:
    // Keeps only a view of the text and a reference to the name, so both must outlive the parser.
    Parser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    GlyphTable run()
    {
        while (nextLine()) {
            // "#" starts a comment only here, between characters. Inside a picture the inner loop
            // takes the lines, and there it is a lit dot.
            if (line_.empty() || line_.front() == '#')
                continue;
            if (line_.front() != '=')
                fail("Kopfzeile „= XX Bezeichnung“ erwartet, gefunden: " + QuotedLine(line_) + ".");
            const std::uint8_t code = headerCode();
            // Kept because nextLine moves lineNumber_ on while the picture is read, and later
            // messages still name the header.
            const std::size_t headerLine = lineNumber_;
            if (const auto first = firstLineOf_.find(code); first != firstLineOf_.end())
                fail("Das Zeichen " + CharacterNumber(code) + " kommt doppelt vor (zuerst in Zeile "
                     + std::to_string(first->second) + ").");
            firstLineOf_.emplace(code, headerLine);
            // Must start at zero, since readRow only ever adds bits.
            CharacterCode columns{};
            for (std::size_t picture = 0; picture < kSize; ++picture) {
                // At the end of the text lineNumber_ stays on the last line read, so the message
                // gives both that line and the header's.
                if (!nextLine())
                    fail("Das Zeichen " + std::to_string(code) + " (hex " + HexByteText(code) + ", Zeile "
                         + std::to_string(headerLine) + ") endet nach " + std::to_string(picture)
                         + " von 8 Bildzeilen.");
                // The first picture line is the top: picture 0 goes to bit 7, picture 7 to bit 0.
                readRow(code, kSize - 1 - picture, columns);
            }
            table_.emplace(code, columns);
        }
        // A member is not moved out by a plain return. The move leaves table_ emptied, so run
        // serves once per parser.
        return std::move(table_);
    }

private:
    bool nextLine()
    {
        if (rest_ >= text_.size())
            return false;
        const std::size_t end = text_.find('\n', rest_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line_ = WithoutTrailingBlanks(text_.substr(rest_, stop - rest_));
        // Steps over the line feed. Without a final one, rest_ ends one past the size, which the
        // >= test above takes as the end.
        rest_ = stop + 1;
        ++lineNumber_;
        return true;
    }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw ConvertError(fileName_ + ":" + std::to_string(lineNumber_) + ": " + message);
    }

    std::uint8_t headerCode() const
    {
        // Starts behind the "=". For "= 41 65 A" the blanks bring at to 2, and the digits 4 and 1
        // give 4 * 16 + 1 = 65; the rest of the line is ignored.
        std::size_t at = 1;
        while (at < line_.size() && IsBlank(line_[at]))
            ++at;
        const bool twoDigits = at + 2 <= line_.size() && UpperHexDigit(line_[at]) >= 0
                               && UpperHexDigit(line_[at + 1]) >= 0
                               && (at + 2 == line_.size() || IsBlank(line_[at + 2]));
        // at is still 1 when no blank follows the "=". A third character directly after the
        // digits, as in "= 414", is refused too.
        if (at == 1 || !twoDigits)
            fail("Die Kopfzeile " + QuotedLine(line_)
                 + " braucht nach „= “ den Zeichencode aus zwei Hex-Ziffern in Großschrift (00 ... FF).");
        return static_cast<std::uint8_t>(UpperHexDigit(line_[at]) * 16 + UpperHexDigit(line_[at + 1]));
    }

    // One picture line: dot row `row` (7 = top) of every column.
    void readRow(std::uint8_t code, std::size_t row, CharacterCode& columns) const
    {
        // Comes before the loop, which indexes line_ without looking at its length. The length
        // counts bytes.
        if (line_.size() != kSize)
            fail("Die Bildzeile " + QuotedLine(line_) + " des Zeichens " + CharacterNumber(code) + " hat "
                 + std::to_string(line_.size()) + " statt 8 Zeichen.");
        for (std::size_t column = 0; column < kSize; ++column) {
            const char dot = line_[column];
            // A "#" third in the top line has column 2 and row 7, and so adds 0x80 to columns[2].
            if (dot == '#')
                columns[column] = static_cast<std::uint8_t>(columns[column] | (1u << row));
            else if (dot != '.')
                fail("Die Bildzeile " + QuotedLine(line_) + " des Zeichens " + CharacterNumber(code) + " enthält "
                     + DotText(dot) + "; erlaubt sind nur „#“ (leuchtet) und „.“ (dunkel).");
        }
    }

    std::string_view text_;
    const std::string& fileName_;
    // Offset in text_ where the next unread line starts.
    std::size_t rest_ = 0;
    // Counts from 1 once a line is read, comments and empty lines included.
    std::size_t lineNumber_ = 0;
    // The current line without its trailing blanks, a view into text_ that the next nextLine
    // replaces.
    std::string_view line_;
    GlyphTable table_;
    // Header line of each character met so far, for the message about a duplicate.
    std::map<std::uint8_t, std::size_t> firstLineOf_;
};

} // namespace

GlyphTable ReadTextArt(std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Editors on Windows start UTF-8 files with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return Parser(text, fileName).run();
}

namespace {

// "= 41 65 A": a character's header line, the same in every table; made once.
const std::array<std::string, 256>& CharacterHeaders()
{
    static const std::array<std::string, 256> headers = [] {
        std::array<std::string, 256> lines;
        for (std::size_t number = 0; number < lines.size(); ++number) {
            const auto byte = static_cast<std::uint8_t>(number);
            lines[number] = "= " + HexByteText(byte) + ' ' + std::to_string(number) + ' ' + CharacterName(byte) + '\n';
        }
        return lines;
    }();
    return headers;
}

} // namespace

void AppendTextArt(std::string& text, const GlyphTable& table, const TextArtOptions& options)
{
    // Text may already hold other tables, so only growth since here shows whether comment lines
    // were written and need a blank line after them.
    const std::size_t start = text.size();
    std::string_view comment = options.comment;
    while (!comment.empty()) {
        // find gives npos on the last line, which min turns into the rest of the comment.
        const std::size_t end = std::min(comment.find('\n'), comment.size());
        const std::string line = "# " + std::string(comment.substr(0, end));
        // An empty comment line comes out as "#" rather than "# ".
        text += WithoutTrailingBlanks(line);
        text += '\n';
        // min keeps the step within the view when no line feed follows.
        comment.remove_prefix(std::min(end + 1, comment.size()));
    }
    if (text.size() != start)
        text += '\n';
    // A whole set of tables is a few hundred kilobytes: each piece goes straight into the text.
    text.reserve(text.size() + table.size() * 96);
    const std::array<std::string, 256>& headers = CharacterHeaders();
    for (const auto& [number, code] : table) {
        text += headers[number];
        // Eight lines of 8 dots and a line feed, plus one for the blank line: 8 * 9 + 1 = 73
        // bytes, with no terminating NUL.
        char picture[kSize * (kSize + 1) + 1];
        char* line = picture;
        // Tests before it decrements, so row runs from 7 to 0 without the unsigned value wrapping
        // inside the body. Afterwards line points at the last byte, for the blank line.
        for (std::size_t row = kSize; row-- > 0; line += kSize + 1) {
            for (std::size_t column = 0; column < kSize; ++column)
                line[column] = ((static_cast<unsigned>(code[column]) >> row) & 1u) != 0 ? '#' : '.';
            line[kSize] = '\n';
        }
        *line = '\n';
        // The length is passed because the buffer has no NUL to stop at.
        text.append(picture, sizeof picture);
    }
}

std::string WriteTextArt(const GlyphTable& table, const TextArtOptions& options)
{
    std::string text;
    AppendTextArt(text, table, options);
    return text;
}

} // namespace lum
