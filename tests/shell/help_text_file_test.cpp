/*
 * Checks how the bytes of a help text become lines, then Windows text for the file's view and
 * finally the text shown in the box, and how the file is read. The first three tests work on byte
 * strings alone. The last two read real paths: some that cannot be read as a file, and the two
 * delivered texts, whose encoding and line ends the conversions rely on.
 */
#include "shell/help_text_file.hpp"

#include "support/test_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace lum {
namespace {

TEST(HelpTextLines, LineEnds)
{
    using Lines = std::vector<std::string>;
    // A CR ends a line with or without an LF behind it, so a, CR, CR LF, b gives an empty line in
    // between. The case with a zero byte states its length, because the literal would otherwise
    // end there.
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"eins\r\nzwei\r\ndrei\r\n", {"eins", "zwei", "drei"}},
        {"eins\r\nzwei", {"eins", "zwei"}},         // no final line end
        {"links\rrechts\r\n", {"links", "rechts"}}, // lone CR ends a line
        {"mit\nLF\r\n", {"mit\nLF"}},               // lone LF stays in the line
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {std::string("n\0l\r\n", 5), {std::string("n\0l", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitHelpTextLines(c.bytes), c.lines) << c.bytes;
}

TEST(HelpTextLines, ShownTextEndsEveryLineAndDecodesWindows1252)
{
    EXPECT_EQ(ShownHelpText(""), "");
    EXPECT_EQ(ShownHelpText("eins\r\nzwei\r\ndrei\r\n"), "eins\r\nzwei\r\ndrei\r\n");
    // The literal is split before the e, which would otherwise be read as a further digit of the
    // escape DF.
    EXPECT_EQ(ShownHelpText("Gr\xF6\xDF"
                            "e"),
              "Größe\r\n");
}

TEST(HelpTextLines, DisplayedTextEndsParagraphsAndMarksControlCharacters)
{
    const std::string mark(kControlCharacterMark);
    // A tab stays, but a lone LF, a zero byte, 1B and 7F each turn into the mark. So do 81 and 9D,
    // which have no character in Windows-1252, while 80 and 9F next to them do.
    const struct {
        std::string bytes;
        std::string displayed;
    } cases[] = {
        {"", ""},
        {"eins\r\nzwei\r\ndrei\r\n", "eins\nzwei\ndrei\n"},
        {"eins\r\nzwei", "eins\nzwei\n"},
        {"links\rrechts", "links\nrechts\n"},
        {"mit\nLF\r\n", "mit" + mark + "LF\n"},
        {std::string("\0a\0\r\n", 5), mark + "a" + mark + "\n"},
        {"Tab\tbleibt\x1B\x7F", "Tab\tbleibt" + mark + mark + "\n"},
        {"\x80 \x81 \x9D \x9F", "€ " + mark + " " + mark + " Ÿ\n"},
        {"Gr\xF6\xDF"
         "e \xC4rger",
         "Größe Ärger\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayedHelpText(c.bytes), c.displayed) << c.bytes;
}

TEST(HelpTextFile, UnreadableFilesGiveAMessageNamingTheFile)
{
    test::ScratchDir dir;
    std::filesystem::create_directory(dir / "LUM-HLP.txt");
    ASSERT_EQ(mkfifo((dir / "LUM-HWM.txt").c_str(), 0600), 0); // would block a reader
    // A missing file, a directory and a pipe: each must end in a LumError, and the pipe without
    // waiting for a writer.
    for (const auto& path : {dir / "fehlt.txt", dir / "LUM-HLP.txt", dir / "LUM-HWM.txt"}) {
        try {
            ReadHelpTextFile(path.string());
            FAIL() << path;
        } catch (const LumError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
        }
    }
}

TEST(HelpTextFile, DeliveredTextsAreWindows1252WithCrLf)
{
    for (const char* name : {"LUM-HLP.txt", "LUM-HWM.txt"}) {
        const std::string bytes = ReadHelpTextFile((test::BinDir() / name).string());
        ASSERT_FALSE(bytes.empty()) << name;
        // C3 is the first byte of German umlauts and ß in UTF-8.
        EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << name << " still holds UTF-8";
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " at " << i;
            }
        }
    }
}

} // namespace
} // namespace lum
