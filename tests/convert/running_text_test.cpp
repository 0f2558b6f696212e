// The column stream of a running text and what the modules show at each step.
#include "convert/running_text.hpp"

#include "convert/convert_error.hpp"
#include "convert/running_text_glyphs.hpp"
#include "running_text_support.hpp"
#include "tables/code_cell.hpp"
#include "tables/store_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace lum::test {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

// Fixture tables are counted from 1, so 'M' becomes table 13. The text FixtureCode gives is parsed
// as hexadecimal; std::stoi throws when it does not begin with a number, so this suits only
// fixture cells that hold a code.
std::uint8_t FixtureByte(char letter, int record, int field)
{
    return static_cast<std::uint8_t>(std::stoi(FixtureCode(letter - 'A' + 1, record, field), nullptr, 16));
}

// Goes the whole way from UTF-8 to columns: the text becomes Windows-1252 codes, the codes are
// looked up in one table, and the characters found are laid out. A fault fails the test but does
// not stop it, so the columns are still compared afterwards.
RunningText TextOf(WorkbookStore& store, char letter, const std::string& utf8, const RunningTextLayout& layout)
{
    const TextGlyphs glyphs = ReadTextGlyphs(store, letter, RunningTextCodes(utf8));
    EXPECT_THAT(glyphs.faults, ::testing::IsEmpty());
    return RunningText(glyphs.characters, layout);
}

TEST(RunningTextColumns, AreTheTableCharactersOfTheTextWithTheChosenGap)
{
    // One workbook serves all cases; its store is opened at the first call of store() and kept for
    // the later ones.
    TextWorkbook workbook;
    // A text of n characters has 8n columns, and n - 1 more with the gap: "AB" gives 17 or 16, "A
    // A" gives 3 * 8 + 2 = 26. Neither end gets a blank column.
    const struct {
        const char* text;
        char table;
        bool blankColumn;
        Bytes columns;
    } cases[] = {
        {"AB", 'K', true, Columns(kA, Blank(1), kB)},
        {"AB", 'K', false, Columns(kA, kB)},
        {"A", 'K', true, Columns(kA)}, // a gap only between characters
        {"BAB", 'K', true, Columns(kB, Blank(1), kA, Blank(1), kB)},
        {"Ä€A", 'K', false, Columns(kAUmlaut, kEuro, kA)},                 // Windows-1252 0xC4 and 0x80
        {"A A", 'K', true, Columns(kA, Blank(1), Blank(8), Blank(1), kA)}, // the space is a dark character
        {"AA", 'L', true, Columns(kOtherA, Blank(1), kOtherA)},
        {"", 'K', true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.table + (c.blankColumn ? " with gap" : " without gap"));
        // textColumns() is the bare text: with two modules chosen, "A" still gives 8 columns and
        // not 16. The dark columns that fill the modules belong to stream().
        const RunningText text =
            TextOf(workbook.store(), c.table, c.text, {.modules = 2, .blankColumn = c.blankColumn});
        EXPECT_EQ(text.textColumns(), c.columns);
    }
}

TEST(RunningTextCodes, RefuseWhatWindows1252LacksNamingEachCharacterOnce)
{
    // In UTF-8 this text takes 12 bytes, three of them for the euro sign, but it must give 8
    // codes, one for each character. The euro sign becomes 0x80, its place in Windows-1252.
    EXPECT_THAT(RunningTextCodes("Grüße €!"), ElementsAre('G', 'r', 0xFC, 0xDF, 'e', ' ', 0x80, '!'));
    EXPECT_THAT(RunningTextCodes(""), ::testing::IsEmpty());
    try {
        // The omega stands at both ends but is named once, and the characters come in the order in
        // which they first appear. The spaces are not complained of.
        RunningTextCodes("Ω → Ω");
        FAIL() << "accepted";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "Die Zeichen „Ω“ (U+03A9), „→“ (U+2192) gibt es in Windows-1252 nicht; "
                                   "die Laufschrift kann nur Zeichen dieser Codeseite zeigen.");
    }
    // The byte 0xFF occurs nowhere in valid UTF-8, so broken input must end in the same exception
    // type as a character the code page lacks.
    EXPECT_THROW(RunningTextCodes("a\xFF"), ConvertError);
}

// Two characters of their own, so every column of a frame tells where it comes from.
constexpr std::array<CharacterCode, 2> kAB{kA, kB};

TEST(RunningTextFrames, LoopThroughTheStreamAsEachMotionMoves)
{
    const Bytes ab = Columns(kA, Blank(1), kB); // 17 columns
    // The stream is the text followed by enough dark columns to clear the modules: 17 + 8 = 25
    // steps of one column. By characters it is rounded up to whole steps: 17 + 8 = 25 becomes 27,
    // which is 3 steps of 9. A static text has one step, and its stream is filled up or cut to the
    // width of the modules: 24 columns for three, 8 for one.
    const struct {
        const char* name;
        RunningTextLayout layout;
        std::size_t steps;
        std::size_t stepWidth;
        Bytes stream;
        std::vector<std::pair<std::size_t, Bytes>> frames;
    } cases[] = {
        {"columns, one module",
         {1, true, TextMotion::ByColumn},
         25,
         1,
         Columns(ab, Blank(8)),
         {{0, Columns(kA)},
          {3, Bytes{0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0x00, 0xB1, 0xB2}},
          {16, Columns(Bytes{0xB8}, Blank(7))},
          {20, Columns(Blank(5), Bytes{0xA1, 0xA2, 0xA3})}, // coming in again from the right
          {25, Columns(kA)}}},
        {"columns, two modules",
         {2, false, TextMotion::ByColumn},
         32,
         1,
         Columns(kA, kB, Blank(16)),
         {{0, Columns(kA, kB)}, {8, Columns(kB, Blank(8))}, {17, Columns(Blank(15), Bytes{0xA1})}}},
        {"characters with gap",
         {1, true, TextMotion::ByCharacter},
         3,
         9,
         Columns(ab, Blank(10)),
         {{0, Columns(kA)}, {1, Columns(kB)}, {2, Blank(8)}, {4, Columns(kB)}}},
        {"characters without gap",
         {2, false, TextMotion::ByCharacter},
         4,
         8,
         Columns(kA, kB, Blank(16)),
         {{0, Columns(kA, kB)}, {1, Columns(kB, Blank(8))}, {3, Columns(Blank(8), kA)}}},
        {"static, wider than the text",
         {3, true, TextMotion::Static},
         1,
         0,
         Columns(ab, Blank(7)),
         {{0, Columns(ab, Blank(7))}, {5, Columns(ab, Blank(7))}}},
        {"static, narrower than the text", {1, true, TextMotion::Static}, 1, 0, Columns(kA), {{0, Columns(kA)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunningText text(kAB, c.layout);
        EXPECT_EQ(text.stepCount(), c.steps);
        EXPECT_EQ(text.stepWidth(), c.stepWidth);
        EXPECT_EQ(text.stream(), c.stream);
        // Frames wrap in both senses. Step 20 of 25 shows columns 20 to 24 and then 0 to 2; step
        // 25 is step 0 again, and step 4 of 3 is step 1, which starts at column 9 with "B".
        for (const auto& [step, frame] : c.frames)
            EXPECT_EQ(text.frame(step), frame) << "step " << step;
    }
}

TEST(RunningTextFrames, AnEmptyTextShowsDarkModules)
{
    for (const TextMotion motion : {TextMotion::Static, TextMotion::ByColumn, TextMotion::ByCharacter}) {
        const RunningText text({}, {.modules = 2, .motion = motion});
        // Without this check a step count of 0 would let the loop below pass without looking at a
        // single frame.
        EXPECT_GE(text.stepCount(), 1u);
        for (std::size_t step = 0; step < text.stepCount(); ++step)
            EXPECT_EQ(text.frame(step), Blank(16));
    }
    // Both ends just outside the range of modules are refused, even when there is no text to lay
    // out.
    EXPECT_THROW(RunningText({}, {.modules = 0}), std::invalid_argument);
    EXPECT_THROW(RunningText({}, {.modules = kMaxModules + 1}), std::invalid_argument);
}

// gnumeric-irregular.xls: K 0 ... 3 have empty code cells, M 7 holds "1FF" in its column
// "00" and M 9 "1G" (a byte: 1), P has only 100 characters.
TEST(TextGlyphs, CellsThatGiveNoByteStayDarkAndAreNotedOnce)
{
    ScratchDir dir;
    const auto store = WorkbookStore::open(CopyFixture(dir, "gnumeric-irregular.xls").string());

    // Character 7 stands in the text twice, so its bad cell is met twice but may be noted once.
    // 0x1FF is 511, more than a byte holds; "1G" is read as 1 and leaves no fault.
    const TextGlyphs refused = ReadTextGlyphs(*store, 'M', Bytes{7, 9, 7});
    ASSERT_EQ(refused.characters.size(), 3u);
    EXPECT_EQ(refused.characters[0][0], 0) << "refused cell dark";
    EXPECT_EQ(refused.characters[0][1], FixtureByte('M', 7, 1)) << "the other cells as stored";
    EXPECT_EQ(refused.characters[1][0], 1);
    EXPECT_EQ(refused.characters[2], refused.characters[0]);
    const std::string refusal = CodeCellRefusal('M', 7, 0, "1FF");
    EXPECT_THAT(refused.faults, ElementsAre(refusal));
    EXPECT_EQ(refused.refusal, refusal);

    const TextGlyphs empty = ReadTextGlyphs(*store, 'K', Bytes{1, 1});
    EXPECT_EQ(empty.characters[0], CharacterCode{});
    // The two equal characters have 16 empty cells between them, but 8 faults are expected. They
    // come in column order, which is why entry 3 names column "03".
    ASSERT_EQ(empty.faults.size(), 8u) << "each empty cell of character 1 once";
    EXPECT_EQ(empty.faults[3], "Tabelle „K“, Zeichen 1, Spalte „03“: Der Code ist leer.");
    EXPECT_EQ(empty.refusal, std::nullopt) << "an empty cell counts as 0, as in an EPROM image";

    // 'A' is 65 and lies within the 100 characters; 0xC8 is 200 and does not. A missing character
    // gives one fault for the whole of it, not one per column, and unlike an empty cell it also
    // sets the refusal.
    const TextGlyphs shortTable = ReadTextGlyphs(*store, 'P', Bytes{'A', 0xC8});
    EXPECT_EQ(shortTable.characters[0][0], FixtureByte('P', 'A', 0));
    EXPECT_THAT(shortTable.faults, ElementsAre("Die Tabelle „P“ hat nur 100 Zeichen; Zeichen 200 (È) fehlt."));
    EXPECT_EQ(shortTable.refusal, shortTable.faults[0]);

    const std::string listed = DescribeGlyphFaults('K', empty.faults);
    EXPECT_THAT(listed, ::testing::StartsWith("Diese Codes der Tabelle „K“ lassen sich nicht zeigen; die Punkte "
                                              "bleiben dunkel:\nTabelle „K“, Zeichen 1, Spalte „00“"));
    // Of 20 faults 8 are only counted, so the list itself stops after twelve.
    std::vector<std::string> many(20, "x");
    EXPECT_THAT(DescribeGlyphFaults('K', many), ::testing::EndsWith("\nx\n… und 8 weitere."));
}

} // namespace
} // namespace lum::test
