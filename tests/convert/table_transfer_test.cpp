// Characters out of a table and into a user table, through the workbook store.
#include "convert/character_range.hpp"
#include "convert/convert_error.hpp"
#include "convert/table_codes.hpp"
#include "convert/table_import.hpp"
#include "tables/store_test_support.hpp"
#include "tables/workbook_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum::test {
namespace {

using ::testing::HasSubstr;

// Both ends belong to the range: "65" gives {65, 65}, and "7-7" is accepted as one character.
TEST(CharacterRange, ReadsARangeOneNumberOrAll)
{
    const struct {
        const char* text;
        CharacterRange range;
    } accepted[] = {
        {"32-127", {32, 127}}, {"65", {65, 65}}, {"0-255", {0, 255}}, {"all", {0, 255}}, {"7-7", {7, 7}},
    };
    for (const auto& c : accepted)
        EXPECT_EQ(CharacterRange::parse(c.text), c.range) << c.text;
    // A range running backwards is refused and not turned round, and an open end is not filled in.
    // Numbers are decimal only, so the hex and fractional spellings fail as well.
    for (const char* text : {"", "-", "5-", "-5", "20-10", "0-256", "300", "a-b", "1.5", "0x20-0x7F", "1-2-3"})
        EXPECT_THROW(CharacterRange::parse(text), ConvertError) << text;
}

// Gives the eight bytes a fixture record should read as, parsed from the fixture's own hex text.
// Sheets count from 1 in letter order: the tests pair 3 with C, 11 with K and 12 with L. std::stoi
// throws on a field that does not start with a number, so this suits only records whose fields
// hold codes.
CharacterCode CodeOf(int sheet, int record)
{
    CharacterCode code{};
    for (int field = 0; field < 8; ++field)
        code[static_cast<std::size_t>(field)] =
            static_cast<std::uint8_t>(std::stoi(FixtureCode(sheet, record, field), nullptr, 16));
    return code;
}

TEST(TableCharacters, AreReadByTheImageRuleWithinTheRange)
{
    ScratchDir dir;
    const auto store = WorkbookStore::open(CopyFixture(dir, "gnumeric-biff5.xls").string());
    const GlyphTable all = ReadTableCharacters(*store, 'C');
    ASSERT_EQ(all.size(), 256U);
    EXPECT_EQ(all.at(0), CodeOf(3, 0));
    EXPECT_EQ(all.at(255), CodeOf(3, 255));

    // The keys stay character codes and are not renumbered from 0: 32 to 34 gives the keys 32, 33
    // and 34, and key 34 holds record 34.
    const GlyphTable some = ReadTableCharacters(*store, 'K', {32, 34});
    ASSERT_EQ(some.size(), 3U);
    EXPECT_EQ(some.begin()->first, 32);
    EXPECT_EQ(some.at(34), CodeOf(11, 34));
}

TEST(TableCharacters, ACellThatIsNoByteIsRefusedByName)
{
    ScratchDir dir;
    const auto store = WorkbookStore::open(CopyFixture(dir, "gnumeric-irregular.xls").string());
    // Records 0 ... 3 of K have no code cells: they count as 0.
    EXPECT_EQ(ReadTableCharacters(*store, 'K', {0, 3}).at(2), CharacterCode{});
    // The wording matters, so the exception is caught by hand and not with EXPECT_THROW. "1FF" is
    // proper hex but 511, too large for a byte, and that stops the whole read, unlike a text that
    // is no number.
    try {
        ReadTableCharacters(*store, 'M');
        FAIL() << "no refusal";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "Tabelle „M“, Zeichen 7, Spalte „00“: Der Code „1FF“ ist kein Byte (00 bis FF).");
    }
}

// Cells typed with something that is no code at all count 0, as in the EPROM image, and
// are named; an empty cell and one whose value merely begins with digits are not.
TEST(TableCharacters, CellsThatHoldNoByteCountZeroAndAreNamedOnce)
{
    ScratchDir dir;
    const auto store = WorkbookStore::open(CopyFixture(dir, "gnumeric-biff5.xls").string());
    // The pairs sit close to the line between named and silent. One space is named, the empty text
    // is not. "1G" is read up to the G and gives 01, whereas "G1" gives nothing and is named. "
    // 7f" shows that a leading blank and small letters are taken.
    const struct {
        int character;
        const char* field;
        const char* text;
        std::uint8_t byte;
        bool named;
    } cells[] = {
        {65, "03", "ZZ", 0x00, true},   {65, "07", "G1", 0x00, true},   {66, "00", " ", 0x00, true},
        {66, "01", "\t\n", 0x00, true}, {67, "02", "", 0x00, false},    {67, "03", "1G", 0x01, false},
        {67, "04", " 7f", 0x7F, false}, {200, "05", "„x“", 0x00, true},
    };
    for (const auto& cell : cells)
        store->writeField("K", static_cast<std::size_t>(cell.character), cell.field, cell.text);
    store->save();

    const GlyphTable characters = ReadTableCharacters(*store, 'K');
    // The column's index comes from the second digit of its name: "07" gives '7' - '0' = 7. This
    // holds while the names run from "00" to "07".
    for (const auto& cell : cells)
        EXPECT_EQ(
            characters.at(static_cast<std::uint8_t>(cell.character)).at(static_cast<std::size_t>(cell.field[1] - '0')),
            cell.byte)
            << cell.character << " " << cell.field;
    // Notices come in order of character, then column, and quote the cell unchanged, tab and line
    // break included.
    const std::vector<std::string> named = {
        "Tabelle „K“, Zeichen 65, Spalte „03“: Der Code „ZZ“ ist kein Byte und zählt als 00.",
        "Tabelle „K“, Zeichen 65, Spalte „07“: Der Code „G1“ ist kein Byte und zählt als 00.",
        "Tabelle „K“, Zeichen 66, Spalte „00“: Der Code „ “ ist kein Byte und zählt als 00.",
        "Tabelle „K“, Zeichen 66, Spalte „01“: Der Code „\t\n“ ist kein Byte und zählt als 00.",
        "Tabelle „K“, Zeichen 200, Spalte „05“: Der Code „„x““ ist kein Byte und zählt als 00.",
    };
    EXPECT_EQ(NoByteCellNotices(*store, 'K'), named);
    // The range 66 to 199 leaves out the two notices for character 65 and the one for 200, so
    // elements 2 and 3 remain; begin() + 4 is the excluded end.
    EXPECT_EQ(NoByteCellNotices(*store, 'K', {66, 199}),
              std::vector<std::string>(named.begin() + 2, named.begin() + 4));
    EXPECT_TRUE(NoByteCellNotices(*store, 'A').empty());
    EXPECT_EQ(DescribeNoByteCells(named),
              named[0] + "\n" + named[1] + "\n" + named[2] + "\n" + named[3] + "\n" + named[4]);
    // Five notices are written out and the rest only counted: 7 - 5 = 2. The five above fill the
    // limit exactly and so get no closing line.
    std::vector<std::string> many(7, named[0]);
    EXPECT_EQ(DescribeNoByteCells(many), named[0] + "\n" + named[0] + "\n" + named[0] + "\n" + named[0] + "\n"
                                             + named[0] + "\n… und 2 weitere Codes, die kein Byte sind.");
}

GlyphTable Glyphs(std::initializer_list<std::pair<const std::uint8_t, CharacterCode>> entries)
{
    return GlyphTable(entries);
}

const CharacterCode kArrow{0x08, 0x1C, 0x3E, 0x7F, 0x1C, 0x1C, 0x1C, 0x00};

// Runs of characters read as spans, tables apart.
TEST(TableImport, OverwritesAreNamedAsRanges)
{
    // The counter is an int and narrowed only when stored: with last = 255 a std::uint8_t counter
    // would wrap from 255 to 0 and the loop would not end.
    const auto run = [](char letter, int first, int last) {
        std::vector<Overwrite> overwrites;
        for (int character = first; character <= last; ++character)
            overwrites.push_back({letter, static_cast<std::uint8_t>(character)});
        return overwrites;
    };
    const auto joined = [](std::vector<Overwrite> a, const std::vector<Overwrite>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Two neighbours are listed singly, three or more become a span: 1, 2, 4, 5, 6 reads "1, 2 und
    // 4 bis 6". A new table letter starts a new part, even where the numbers run on from 7 to 8.
    const struct {
        std::vector<Overwrite> overwrites;
        const char* text;
    } cases[] = {
        {run('K', 0, 255), "Tabelle „K“: Zeichen 0 bis 255"},
        {joined(run('K', 32, 126), run('K', 160, 160)), "Tabelle „K“: Zeichen 32 bis 126 und 160"},
        {joined(run('K', 1, 2), run('K', 4, 6)), "Tabelle „K“: Zeichen 1, 2 und 4 bis 6"},
        {joined(run('K', 7, 7), run('L', 8, 10)), "Tabelle „K“: Zeichen 7; Tabelle „L“: Zeichen 8 bis 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeOverwrites(c.overwrites), c.text);
}

TEST(TableImport, WritesTheUserTablesInOneSaveAndNothingElse)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const auto store = WorkbookStore::open(path.string());
    const std::vector<TableImport> imports{{'K', Glyphs({{65, kArrow}})}, {'Z', Glyphs({{0, kArrow}, {255, {}}})}};

    const auto overwrites = CheckImport(*store, imports);
    // Every fixture character holds codes; the all-"00" characters of the rule would not count.
    EXPECT_EQ(overwrites.size(), 3U);
    EXPECT_EQ(DescribeOverwrites(overwrites), "Tabelle „K“: Zeichen 65; Tabelle „Z“: Zeichen 0 und 255");

    EXPECT_EQ(DescribeImport(imports), "3 Zeichen in die Tabellen K und Z übernommen");

    // ApplyImport saves by itself, so nothing is pending afterwards. The checks go to the file by
    // its path, and include character 64 of K and character 65 of L, which must have kept their
    // codes.
    ApplyImport(*store, imports);
    EXPECT_FALSE(store->hasPendingWrites());
    EXPECT_EQ(FieldOnDisk(path, "K", 65, "00").text, "08");
    EXPECT_EQ(FieldOnDisk(path, "K", 65, "03").text, "7F");
    EXPECT_EQ(FieldOnDisk(path, "Z", 255, "07").text, "00");
    EXPECT_EQ(FieldOnDisk(path, "K", 64, "00").text, FixtureCode(11, 64, 0));
    EXPECT_EQ(FieldOnDisk(path, "L", 65, "00").text, FixtureCode(12, 65, 0));
    // Characters now holding only "00" no longer count as content.
    EXPECT_EQ(CheckImport(*store, std::vector<TableImport>{{'Z', Glyphs({{255, kArrow}})}}).size(), 0U);
}

TEST(TableImport, BuiltInTablesAndMissingRecordsAreRefusedBeforeAnyWrite)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-irregular.xls");
    const auto before = FileBytes(path);
    const auto store = WorkbookStore::open(path.string());
    const struct {
        TableImport import;
        const char* message;
    } cases[] = {
        {{'A', Glyphs({{65, kArrow}})}, "Die Tabelle „A“ ist eingebaut"},
        {{'J', Glyphs({{0, kArrow}})}, "Die Tabelle „J“ ist eingebaut"},
        {{'P', Glyphs({{200, kArrow}})}, "Die Tabelle „P“ hat nur 100 Zeichen; Zeichen 200"},
    };
    // A valid import into K goes ahead of each bad one. Were tables written while being checked, K
    // would already have changed when the second entry is refused, and the checks after the loop
    // would show it.
    for (const auto& c : cases) {
        const std::vector<TableImport> imports{{'K', Glyphs({{10, kArrow}})}, c.import};
        try {
            CheckImport(*store, imports);
            ADD_FAILURE() << c.message;
        } catch (const ConvertError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    EXPECT_FALSE(store->hasPendingWrites());
    EXPECT_EQ(FileBytes(path), before);
}

TEST(TableImport, AFailedSaveLeavesTheFileAndTakesTheImportBack)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const auto before = FileBytes(path);
    const auto store = WorkbookStore::open(path.string());
    FaultyFileCalls calls;
    calls.failAt(FaultyFileCalls::Step::Write, ENOSPC);
    store->setFileCalls(calls);

    try {
        ApplyImport(*store, std::vector<TableImport>{{'K', Glyphs({{65, kArrow}, {66, kArrow}})}});
        FAIL() << "the save must fail";
    } catch (const WorkbookError& error) {
        // Taken back, so the message promises no later save.
        EXPECT_THAT(error.what(), HasSubstr("nichts davon wird später geschrieben"));
    }
    // Three places have to agree that nothing happened: the pending writes, the code the open
    // store answers with, and the bytes of the file.
    EXPECT_FALSE(store->hasPendingWrites());
    EXPECT_EQ(store->fieldText("K", 65, "00"), FixtureCode(11, 65, 0));
    EXPECT_EQ(FileBytes(path), before);
    // calls is declared after store and so destroyed before it; the system's calls are put back
    // while both still exist.
    store->setFileCalls(SystemFileCalls());
}

} // namespace
} // namespace lum::test
