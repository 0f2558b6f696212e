/*
 * Drives an EpromRun without a window, from a fake record source into an image kept in memory. The
 * hooks given to the run supply the table letter of each bank, report progress and answer whether
 * to abort, and the expected bytes come from the same content rule as the fake tables. Some cases
 * call runToEnd() and compare the whole image; the one about order calls step() byte by byte and
 * compares logs. The failure cases check the error's details together with the bytes that were
 * already written when it was thrown.
 */
#include "eprom/address_text.hpp"
#include "eprom/eprom_error.hpp"
#include "eprom/eprom_image_writer.hpp"
#include "eprom/eprom_run.hpp"
#include "fake_record_source.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum {
namespace {

using test::FakeRecordSource;
using test::RuleImage;
using testing::HasSubstr;

// Hooks with nothing but the letter lookup, for runs that need no progress reports. The letters
// are captured by value, so the hooks outlive the argument; a bank beyond the end of the string
// makes at() throw.
EpromRunHooks LettersHooks(std::string letters)
{
    EpromRunHooks hooks;
    hooks.bankLetter = [letters](int bank) { return letters.at(static_cast<std::size_t>(bank)); };
    return hooks;
}

TEST(EpromRun, FreshDefaultsGiveFourCopiesOfTableA)
{
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    EpromImageBuffer image;
    EpromRun run(EpromType(0), source, image, LettersHooks("AAAA"));
    EXPECT_EQ(run.runToEnd(), EpromRun::State::Completed);
    ASSERT_EQ(image.bytes().size(), 8192u);
    EXPECT_EQ(image.bytes(), RuleImage("AAAA"));
    EXPECT_EQ(run.bytesWritten(), 8192u);
}

TEST(EpromRun, EachBankFromItsOwnLetter)
{
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    EpromImageBuffer image;
    EpromRun run(EpromType(2), source, image, LettersHooks("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(run.runToEnd(), EpromRun::State::Completed);
    ASSERT_EQ(image.bytes().size(), 32768u);
    EXPECT_EQ(image.bytes(), RuleImage("ABCDEFGHIJKLMNOP"));
    // Spot check against the rule written out: record 0 of "A" is 0D 2C 4B 6A 89 A8 C7 E6.
    EXPECT_EQ(image.bytes()[0], 0x0D);
    EXPECT_EQ(image.bytes()[7], 0xE6);
}

TEST(EpromRun, CodeTextsAsBytesAndEmptyFieldsBecomeZeroText)
{
    struct Case {
        std::string text;
        std::uint8_t byte;
    };
    // Blanks are skipped, and reading stops at the first character that is no hex digit: " 3 E"
    // gives 3E, "1G" gives 1 and "G1" gives 0. Leading zeros don't count towards the size, so
    // "0000000000FF" is still 255.
    const Case cases[] = {{"7F", 127}, {"ff", 255}, {"00", 0},      {"G1", 0},     {"1G", 1},
                          {"", 0},     {"F", 15},   {" 3 E", 0x3E}, {"00FF", 255}, {"0000000000FF", 255}};
    // Case i goes into record 5 + i / 8, field i % 8 of table "A".
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    // Returns a reference into the source's own table, so the same lambda plants a text before the
    // run and shows afterwards what the run left there. Case 9 lands in record 6, field 1.
    auto fieldOf = [&](std::size_t i) -> std::string& { return source.tables['A'][5 + i / 8][i % 8]; };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        fieldOf(i) = cases[i].text;
    EpromImageBuffer image;
    EpromRun run(EpromType(0), source, image, LettersHooks("AAAA"));
    ASSERT_EQ(run.runToEnd(), EpromRun::State::Completed);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int record = 5 + static_cast<int>(i / 8);
        const int field = static_cast<int>(i % 8);
        EXPECT_EQ(image.bytes()[static_cast<std::size_t>(EpromAddress(0, record, field))], cases[i].byte)
            << "text \"" << cases[i].text << "\"";
    }
    // The empty field became "00" through the source; the other texts stay as they were.
    EXPECT_EQ(fieldOf(5), "00");
    EXPECT_EQ(fieldOf(1), "ff");
    EXPECT_EQ(fieldOf(9), "0000000000FF");
}

TEST(EpromRun, StepsInTheirOrder)
{
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    source.tables['B'][1][2] = "";
    EpromImageBuffer image;
    // The source and the hooks append to one log, which is what makes their order relative to each
    // other visible.
    std::vector<std::string>& log = source.log;
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) {
        log.push_back("letter " + std::to_string(bank));
        return bank == 0 ? 'B' : 'C';
    };
    // The letter is asked for before the table is opened, while this report comes only after the
    // table was opened, counted and set to its first record.
    hooks.bankBegun = [&](int bank, char letter) { log.push_back("begun " + std::to_string(bank) + letter); };
    hooks.recordBegun = [&](int bank, int record) {
        log.push_back("record " + std::to_string(bank) + "/" + std::to_string(record));
    };
    hooks.byteWritten = [&] { log.push_back("yield " + std::to_string(image.bytes().size())); };
    hooks.abortRequested = [&] {
        log.push_back("abort?");
        return false;
    };
    hooks.bankFinished = [&](int bank) { log.push_back("finished " + std::to_string(bank)); };
    source.logging = true;
    EpromRun run(EpromType(0), source, image, hooks);

    // Runs one step, which writes one byte, and returns a copy of what that step logged. Clearing
    // first also drops anything logged before the step.
    auto stepLog = [&] {
        log.clear();
        EXPECT_TRUE(run.step());
        return log;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(stepLog(),
              (V{"letter 0", "open B", "count", "first", "begun 0B", "record 0/0", "read 0", "yield 1", "abort?"}));
    EXPECT_EQ(stepLog(), (V{"read 1", "yield 2", "abort?"}));
    for (int i = 2; i < 8; ++i)
        stepLog();
    // The cursor moves on at the start of the next record's first step, not at the end of the last
    // byte before it. A run stopped after field 7 therefore leaves the cursor on the record it
    // finished.
    EXPECT_EQ(stepLog(), (V{"record 0/1", "next", "read 0", "yield 9", "abort?"}));
    stepLog();
    // The empty field planted in record 1, field 2 is filled between its reading and the yield, so
    // the fill is already in the source when the abort question comes.
    EXPECT_EQ(stepLog(), (V{"read 2", "set 2 00", "yield 11", "abort?"}));
    while (run.bytesWritten() < 2047)
        stepLog();
    // The abort question follows the last byte of a bank too, and the bank counts as finished only
    // after the answer was no.
    EXPECT_EQ(stepLog(), (V{"read 7", "yield 2048", "abort?", "finished 0"}));
    EXPECT_EQ(stepLog(),
              (V{"letter 1", "open C", "count", "first", "begun 1C", "record 1/0", "read 0", "yield 2049", "abort?"}));
    EXPECT_EQ(run.bank(), 1);
    EXPECT_EQ(run.letter(), 'C');
}

TEST(EpromRun, AbortLeavesThePrefixUpToTheByteAfterWhichItWasSeen)
{
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    {
        EpromImageBuffer image;
        EpromRunHooks hooks = LettersHooks("AAAA");
        hooks.abortRequested = [] { return true; };
        EpromRun run(EpromType(0), source, image, hooks);
        EXPECT_EQ(run.runToEnd(), EpromRun::State::Aborted);
        // The question is put after the byte is written, so even an abort wanted from the outset
        // leaves one byte: 0D, field 0 of record 0 of table A.
        EXPECT_EQ(image.bytes(), std::vector<std::uint8_t>{0x0D});
        EXPECT_FALSE(run.step());
        EXPECT_EQ(image.bytes().size(), 1u);
    }
    {
        EpromImageBuffer image;
        EpromRunHooks hooks = LettersHooks("ABCDEFGH");
        // Counts along with the run: recordBegun sets field to -1 and each byteWritten raises it
        // by one. When abortRequested is called, field is thus the number of the byte just
        // written.
        int bank = 0, record = 0, field = -1;
        hooks.recordBegun = [&](int b, int r) {
            bank = b;
            record = r;
            field = -1;
        };
        bool bankTwoFinished = false;
        hooks.bankFinished = [&](int b) { bankTwoFinished = bankTwoFinished || b == 2; };
        hooks.byteWritten = [&] { ++field; };
        hooks.abortRequested = [&] { return bank == 2 && record == 10 && field == 3; };
        EpromRun run(EpromType(1), source, image, hooks);
        EXPECT_EQ(run.runToEnd(), EpromRun::State::Aborted);
        // 2 * 2048 + 10 * 8 + 4 = 4180: fields 0 to 3 of record 10 in bank 2 are in the image, the
        // aborting one included.
        ASSERT_EQ(image.bytes().size(), 4180u);
        EXPECT_EQ(image.bytes(), test::RulePrefix("ABC", 4180));
        EXPECT_FALSE(bankTwoFinished);
    }
}

TEST(EpromRun, BankCountFixedAtStartAndLetterAskedWhenBankBegins)
{
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    EpromImageBuffer image;
    // The window's state as the hooks see it: the type and the letters can change while
    // the run goes on.
    int selectedType = 1;
    std::string letters = "AAAAAAAAAAAAAAAA";
    EpromRunHooks hooks;
    hooks.bankLetter = [&](int bank) { return letters.at(static_cast<std::size_t>(bank)); };
    hooks.recordBegun = [&](int bank, int record) {
        if (bank == 1 && record == 100) {
            selectedType = 2; // a larger type chosen mid-run
            letters[1] = 'Z'; // the bank in work keeps its table
            letters[3] = 'K'; // a bank not yet begun takes the new one
        }
        if (bank == 4 && record == 0)
            selectedType = 0;
    };
    EpromRun run(EpromType(selectedType), source, image, hooks);
    EXPECT_EQ(run.bankCount(), 8);
    EXPECT_EQ(run.runToEnd(), EpromRun::State::Completed);
    EXPECT_EQ(image.bytes().size(), 16384u);
    // Bank 1 keeps A although its letter became Z at record 100, since a letter is asked for only
    // when its bank begins. Bank 3 had not begun and takes K.
    EXPECT_EQ(image.bytes(), RuleImage("AAAKAAAA"));
}

TEST(EpromRun, AddressTextsFollowTheRecordsUpToTheLastOne)
{
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    EpromImageBuffer image;
    std::string rangeText, addressText;
    int calls = 0;
    EpromRunHooks hooks = LettersHooks("PONMLKJIHGFEDCBA");
    hooks.recordBegun = [&](int bank, int record) {
        // Each call is for the record after the one before.
        EXPECT_EQ(bank * 256 + record, calls);
        ++calls;
        rangeText = EpromRangeText(bank);
        addressText = EpromAddressText(bank, record);
        if (bank == 1 && record == 3) {
            EXPECT_EQ(addressText, " 2072     ( 818 HEX)");
        }
    };
    EpromRun run(EpromType(2), source, image, hooks);
    run.runToEnd();
    EXPECT_EQ(calls, 16 * 256);
    EXPECT_EQ(rangeText, "  Adreßbereich:  30720 -  32767   ( 7800 - 7FFF HEX )");
    EXPECT_EQ(addressText, " 32760     ( 7FF8 HEX)");
}

TEST(EpromRun, MissingSheetStopsWhenItsBankBegins)
{
    FakeRecordSource source = FakeRecordSource::withRuleTables();
    source.tables.erase('Q');
    EpromImageBuffer image;
    EpromRun run(EpromType(1), source, image, LettersHooks("ABQDEFGH"));
    try {
        run.runToEnd();
        FAIL() << "no error";
    } catch (const EpromError& error) {
        EXPECT_EQ(error.kind(), EpromError::Kind::SheetMissing);
        EXPECT_EQ(error.tableLetter(), 'Q');
        EXPECT_THAT(error.what(), HasSubstr("Tabelle „Q“"));
    }
    EXPECT_EQ(run.state(), EpromRun::State::Failed);
    // Banks 0 and 1 were complete before bank 2 asked for Q, so 4096 bytes remain in the buffer.
    // The failed state is final: another step() writes nothing and returns false.
    EXPECT_EQ(image.bytes(), RuleImage("AB"));
    EXPECT_FALSE(run.step());
}

TEST(EpromRun, ShortTableStopsBeforeAnyOfItsRecordsIsRead)
{
    // 255 is the largest count that is still too small; 0 covers a table with no first record to
    // go to.
    for (int records : {0, 1, 100, 255}) {
        SCOPED_TRACE(records);
        FakeRecordSource source = FakeRecordSource::withRuleTables();
        source.tables['P'] = test::RuleTable('P', records);
        EpromImageBuffer image;
        EpromRunHooks hooks = LettersHooks("APAA");
        bool bankOneBegun = false;
        hooks.recordBegun = [&](int bank, int) { bankOneBegun = bankOneBegun || bank == 1; };
        EpromRun run(EpromType(0), source, image, hooks);
        try {
            run.runToEnd();
            FAIL() << "no error";
        } catch (const EpromError& error) {
            EXPECT_EQ(error.kind(), EpromError::Kind::ShortTable);
            EXPECT_EQ(error.tableLetter(), 'P');
            EXPECT_STREQ(error.what(), ("Die Tabelle „P“ hat nur " + std::to_string(records)
                                        + " Zeichen; ein EPROM-Bereich braucht 256.")
                                           .c_str());
        }
        // The count is compared with 256 before the bank's first recordBegun, so a listener never
        // sees a bank that cannot be completed, and the image ends exactly after bank 0.
        EXPECT_FALSE(bankOneBegun);
        EXPECT_EQ(image.bytes(), RuleImage("A"));
    }
}

TEST(EpromRun, CodeOutsideTheByteRangeStopsWithoutWritingIt)
{
    const std::string fortyDigits = "0123456789ABCDEF0123456789ABCDEF01234567";
    struct Case {
        std::string text;
        std::string shown;
    };
    // The whole value is judged, not its low byte: "100" would otherwise pass as 0 and "FFFFFFFF"
    // as 255. The 40 digit text shows that the message quotes at most the first 24 characters,
    // followed by an ellipsis.
    const Case cases[] = {{"100", "100"},
                          {"1FF", "1FF"},
                          {"FFFF", "FFFF"},
                          {"8000", "8000"},
                          {"FFFFFFFF", "FFFFFFFF"},
                          {"123456789", "123456789"},
                          {fortyDigits, "0123456789ABCDEF01234567…"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeRecordSource source = FakeRecordSource::withRuleTables();
        source.tables['M'][9][4] = c.text;
        EpromImageBuffer image;
        EpromRun run(EpromType(0), source, image, LettersHooks("AMAA"));
        try {
            run.runToEnd();
            FAIL() << "no error";
        } catch (const EpromError& error) {
            EXPECT_EQ(error.kind(), EpromError::Kind::FieldOutOfRange);
            EXPECT_EQ(error.tableLetter(), 'M');
            EXPECT_EQ(error.record(), 9);
            EXPECT_EQ(error.field(), 4);
            EXPECT_EQ(std::string(error.what()),
                      "Tabelle „M“, Zeichen 9, Spalte „04“: Der Code „" + c.shown + "“ ist kein Byte (00 bis FF).");
        }
        // The address of the bad field equals the number of bytes before it: 2048 + 9 * 8 + 4 =
        // 2124.
        const std::size_t written = static_cast<std::size_t>(EpromAddress(1, 9, 4));
        ASSERT_EQ(image.bytes().size(), written);
        EXPECT_EQ(image.bytes(), test::RulePrefix("AM", written));
        EXPECT_EQ(source.tables['M'][9][4], c.text); // never rewritten
    }
}

TEST(EpromRun, NeedsTheLettersOfItsBanks)
{
    FakeRecordSource source;
    EpromImageBuffer image;
    // The letter hook is the one a run cannot do without, and its absence is noticed by the
    // constructor, before anything is opened or written.
    EXPECT_THROW(EpromRun(EpromType(0), source, image, EpromRunHooks{}), std::invalid_argument);
}

} // namespace
} // namespace lum
