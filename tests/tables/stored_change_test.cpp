// Taking a stored edit back, or doing it again, through the workbook store.
#include "tables/stored_change.hpp"

#include "store_test_support.hpp"
#include "tables/table_write_error.hpp"
#include "tables/workbook_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Step = FaultyFileCalls::Step;

// Gives the eight codes a regular fixture record starts with; index 3 belongs to field "03".
// Sheets count from A = 1, so K is 11 and M is 13. Fixture(11, 65) at index 3 is (455 + 93 + 143)
// % 256 = 179, hex B3.
CodeTexts Fixture(int sheet, int record)
{
    CodeTexts texts;
    for (int field = 0; field < 8; ++field)
        texts[static_cast<std::size_t>(field)] = FixtureCode(sheet, record, field);
    return texts;
}

// The texts come in by value, so the edit lands in a copy and the caller's set stays as it was.
CodeTexts With(CodeTexts texts, std::size_t field, std::string text)
{
    texts[field] = std::move(text);
    return texts;
}

std::vector<std::string> Row(const CodeTexts& texts) { return {texts.begin(), texts.end()}; }

// Two records of K and one of M as an edit left them on disk.
class StoredChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = CopyFixture(dir, "gnumeric-biff5.xls");
        store = WorkbookStore::open(path.string());
        // The cells that differ between the two sides are the ones the change wrote: field 03 of K
        // 65 (B3 to 3E), all eight of K 66, and field 07 of M 0, which becomes empty.
        change = {{'K', 65, Fixture(11, 65), With(Fixture(11, 65), 3, "3E")},
                  {'K', 66, Fixture(11, 66), CodeTexts{"18", "24", "42", "81", "81", "42", "24", "18"}},
                  {'M', 0, Fixture(13, 0), With(Fixture(13, 0), 7, "")}};
        for (const StoredRecordChange& record : change)
            WriteCodeTexts(*store, record.table, record.record, record.after);
        store->save();
        // Set only after the save above, so that replacements() starts at 0 for the test body.
        store->setFileCalls(calls);
    }

    // Members are destroyed in reverse order: the store goes before the calls it uses, and the
    // directory goes last.
    ScratchDir dir;
    FaultyFileCalls calls;
    std::filesystem::path path;
    std::shared_ptr<WorkbookStore> store;
    StoredChange change;
};

TEST_F(StoredChangeTest, GoesBackAndForthInOneSaveLeavingEveryOtherRecordAsItWas)
{
    // Taken while the file holds the after side. Only the three changed rows are swapped for their
    // before texts, so comparing whole dumps also catches a stray write elsewhere. Record k is
    // dumped row k + 1.
    DumpedSheets expected = DumpWorkbook(path);
    for (const StoredRecordChange& record : change)
        expected[std::string(1, record.table)][record.record + 1] =
            DumpedRecord(static_cast<int>(record.record), Row(record.before));

    RestoreStoredChange(*store, change, ChangeSide::Before);
    EXPECT_EQ(calls.replacements(), 1);
    const DumpedSheets restored = DumpWorkbook(path);
    EXPECT_EQ(restored, expected);

    RestoreStoredChange(*store, change, ChangeSide::After);
    EXPECT_EQ(calls.replacements(), 2);
    EXPECT_EQ(DumpWorkbook(path).at("K").at(67), DumpedRecord(66, Row(change[1].after)));
    EXPECT_EQ(FieldOnDisk(path, "M", 0, "07").text, "");
}

// A cell the change wrote holds something else now: nothing is written. A cell the change
// did not write may have changed meanwhile; it keeps the other program's text.
TEST_F(StoredChangeTest, IsRefusedWhenAnotherProgramChangedACellItWrote)
{
    // Field 00 of K 65 is equal on both sides of the change, so this edit does not block the
    // restore.
    EditAsAnotherProgram(path, "K", 65, "00", "AA", false);
    RestoreStoredChange(*store, change, ChangeSide::Before);
    EXPECT_EQ(FieldOnDisk(path, "K", 65, "03").text, FixtureCode(11, 65, 3));
    EXPECT_EQ(FieldOnDisk(path, "K", 65, "00").text, "AA");

    // The file now holds the before side, so going forward expects D9 in this cell, (462 + 124 +
    // 143) % 256 = 217, and finds FF.
    EditAsAnotherProgram(path, "K", 66, "04", "FF", false);
    const auto before = FileBytes(path);
    try {
        RestoreStoredChange(*store, change, ChangeSide::After);
        FAIL() << "a stale change must be refused";
    } catch (const StaleStoredChange& error) {
        EXPECT_THAT(error.what(), HasSubstr("Zeichen 66 der Tabelle „K“"));
        EXPECT_THAT(error.what(), HasSubstr("Feld „04“ enthält „FF“ statt „" + FixtureCode(11, 66, 4) + "“"));
    }
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(store->hasPendingWrites());
}

TEST_F(StoredChangeTest, NeverWritesABuiltInTable)
{
    // Added last, behind three records that could be written, so the unchanged bytes show that
    // none of them went out first.
    change.push_back({'C', 5, Fixture(3, 5), With(Fixture(3, 5), 0, "00")});
    const auto before = FileBytes(path);
    EXPECT_THROW(RestoreStoredChange(*store, change, ChangeSide::Before), BuiltInTableWrite);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(store->hasPendingWrites());
}

// Writes pending from before are saved on their own first; a failed save of the change
// takes back the change only, and the next attempt can still make it.
TEST_F(StoredChangeTest, AFailedSaveTakesBackTheChangeOnly)
{
    store->writeField("P", 9, "02", "00"); // an EPROM run's collected fill
    // The rename fails while the pending P write is being saved, before the change has its turn.
    calls.failAt(Step::Rename, ENOSPC);
    EXPECT_THROW(RestoreStoredChange(*store, change, ChangeSide::Before), WorkbookError);
    EXPECT_EQ(FieldOnDisk(path, "P", 9, "02").text, FixtureCode(16, 9, 2));
    EXPECT_EQ(store->fieldText("K", 65, "03"), "3E") << "kept for the next save";

    calls.failAt(Step::None, 0);
    // Puts the P write on disk, so the snapshot below contains it and the next failure concerns
    // the change alone.
    store->save();
    const auto before = FileBytes(path);
    // The first write call passes at most 4096 bytes and the following one fails, so the save
    // breaks off partway.
    calls.failAt(Step::Write, ENOSPC);
    try {
        RestoreStoredChange(*store, change, ChangeSide::Before);
        FAIL() << "the save must fail";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.kind(), WorkbookError::Kind::DiskFull);
        // The message must say that nothing will be written later, since the change, unlike
        // collected writes, is not kept pending.
        EXPECT_THAT(error.what(), HasSubstr("nichts davon wird später geschrieben"));
        EXPECT_THAT(error.what(), Not(HasSubstr("bleiben erhalten")));
    }
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(store->hasPendingWrites());
    EXPECT_EQ(store->fieldText("K", 65, "03"), "3E");

    calls.failAt(Step::None, 0);
    RestoreStoredChange(*store, change, ChangeSide::Before);
    EXPECT_EQ(FieldOnDisk(path, "K", 65, "03").text, FixtureCode(11, 65, 3));
    EXPECT_EQ(FieldOnDisk(path, "P", 9, "02").text, "00");
}

} // namespace
} // namespace lum::test
