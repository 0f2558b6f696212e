/*
 * Checks, through fake controls and a copied workbook, how a cursor moves between the records of a
 * sheet and writes typed edits back. openOn binds the controls, opens the cursor and then opens
 * the store on the same path, so that a test can inspect, alter or break what the cursor works on.
 * Validate calls, fills, label changes and file replacements share one journal, which makes their
 * order testable. It is emptied after opening and by moveTo, so its entries begin with the step
 * under test. Results on disk are read from the file itself, apart from the store.
 */
#include "tables/record_cursor.hpp"

#include "store_test_support.hpp"
#include "tables/workbook_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace lum::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::StartsWith;

const std::vector<std::string> kCodeFields = {"00", "01", "02", "03", "04", "05", "06", "07"};

const char* ActionName(CursorAction action)
{
    switch (action) {
    case CursorAction::Cancel: return "Cancel";
    case CursorAction::MoveFirst: return "MoveFirst";
    case CursorAction::MovePrevious: return "MovePrevious";
    case CursorAction::MoveNext: return "MoveNext";
    case CursorAction::MoveLast: return "MoveLast";
    case CursorAction::Refresh: return "Refresh";
    case CursorAction::Close: return "Close";
    case CursorAction::Update: return "Update";
    }
    return "?";
}

// The main window's bindings: lblZC, lblSP(0..7), Text1(4..11), in that order.
class RecordCursorTest : public ::testing::Test {
protected:
    void openOn(const std::string& fixture, const std::string& recordSource)
    {
        workbook = CopyFixture(dir, fixture);
        cursor->setDatabaseName(workbook.string());
        cursor->setRecordSource(recordSource);
        cursor->bind(lblZC);
        for (const auto& field : kCodeFields)
            cursor->bind(*lblSP.emplace_back(std::make_unique<FakeLabel>(field, journal)));
        for (const auto& field : kCodeFields)
            cursor->bind(*text.emplace_back(std::make_unique<FakeTextBox>(field, journal)));
        cursor->setValidateHandler([this](CursorAction& action, bool& save) {
            // Noted before onValidate runs, so the entry shows the action and Save as the cursor
            // proposed them, not as a test's handler leaves them. Save comes in as true when an
            // edit is pending.
            journal.push_back(std::string("validate ") + ActionName(action) + (save ? " save" : ""));
            if (onValidate)
                onValidate(action, save);
        });
        cursor->open();
        // The same path yields the store the cursor uses. Tests read the cursor's writes through
        // it, and a later calls.failAt makes the cursor's own saves fail.
        store = WorkbookStore::open(workbook.string());
        calls.journal = &journal;
        store->setFileCalls(calls);
        journal.clear();
    }

    // Needs an open sheet with more than the given number of records: moveNext stays on the last
    // one, so the loop would not end otherwise. With 100 records, 99 is the highest value that
    // works. Each step is a full leave, so a pending edit is written on the way unless onValidate
    // objects.
    void moveTo(std::size_t record)
    {
        cursor->moveFirst();
        while (cursor->position() < record)
            cursor->moveNext();
        journal.clear();
    }

    std::vector<std::string> codeTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : text)
            texts.push_back(box->text());
        return texts;
    }

    // Declared before the cursor: the cursor's close at the end still reads them.
    ScratchDir dir;
    FaultyFileCalls calls;
    Journal journal;
    FakeLabel lblZC{"ZC", journal};
    std::vector<std::unique_ptr<FakeLabel>> lblSP;
    std::vector<std::unique_ptr<FakeTextBox>> text;
    std::function<void(CursorAction&, bool&)> onValidate;
    std::filesystem::path workbook;
    std::shared_ptr<WorkbookStore> store;
    std::unique_ptr<RecordCursor> cursor = std::make_unique<RecordCursor>();
};

TEST_F(RecordCursorTest, OpensOnTheFirstRecordWithEveryControlFilled)
{
    openOn("gnumeric-biff5.xls", "A$");
    EXPECT_TRUE(cursor->isOpen());
    EXPECT_EQ(cursor->recordCount(), 256u);
    EXPECT_EQ(cursor->position(), 0u);
    EXPECT_EQ(lblZC.caption(), "0");
    EXPECT_EQ(lblSP[0]->caption(), "0D");
    // Sheet A has number 1, so record 0 holds 13 + 31 * field: 13 is 0D for field 00, 44 is 2C for
    // 01, up to 230, E6, for 07.
    EXPECT_THAT(codeTexts(), ElementsAre("0D", "2C", "4B", "6A", "89", "A8", "C7", "E6"));
}

TEST_F(RecordCursorTest, LeavingValidatesThenWritesThenMovesThenFillsAllBeforeChanges)
{
    openOn("gnumeric-biff5.xls", "K$");
    std::vector<std::string> textsSeenByLabelChange;
    // Taken during the first label's change: a cursor that filled and raised changes control by
    // control would show texts of record 0 here.
    lblZC.onChange = [&] { textsSeenByLabelChange = codeTexts(); };
    onValidate = [&](CursorAction&, bool&) {
        EXPECT_EQ(store->fieldText("K", 0, "03"), FixtureCode(11, 0, 3)) << "written before Validate";
    };

    text[3]->type("3E");
    cursor->moveNext();
    // Record 0 holds 3E from now on, so the handler's expectation would fail at any later
    // Validate.
    onValidate = nullptr;

    // One Validate and one save, then 17 fills (ZC, eight labels, eight boxes), then 9 changes
    // from the labels alone, as the fake boxes raise none. Codes of neighbouring records differ by
    // 7, so each label has a change to report.
    ASSERT_EQ(journal.size(), 2u + 17u + 9u);
    EXPECT_EQ(journal[0], "validate MoveNext save");
    EXPECT_EQ(journal[1], "save");
    for (std::size_t i = 2; i < 19; ++i)
        EXPECT_THAT(journal[i], StartsWith("fill ")) << i;
    EXPECT_EQ(journal[19], "change ZC");
    for (std::size_t i = 20; i < journal.size(); ++i)
        EXPECT_THAT(journal[i], StartsWith("change ")) << i;

    // The display is drawn from the entry fields, so they hold the new record already.
    std::vector<std::string> record1;
    for (int field = 0; field < 8; ++field)
        record1.push_back(FixtureCode(11, 1, field));
    EXPECT_EQ(textsSeenByLabelChange, record1);
    EXPECT_EQ(FieldOnDisk(workbook, "K", 0, "03").text, "3E");
}

// Before another writer (an import) changes the record, the typed edit goes into the
// workbook; afterwards the controls show what that writer left, on the same record.
TEST_F(RecordCursorTest, UpdateWritesTheEditInPlaceAndReloadShowsAnotherWriter)
{
    openOn("gnumeric-biff5.xls", "K$");
    moveTo(65);
    text[0]->type("3E");
    cursor->update();
    EXPECT_EQ(journal.front(), "validate Update save");
    EXPECT_EQ(cursor->position(), 65u);
    EXPECT_EQ(FieldOnDisk(workbook, "K", 65, "00").text, "3E");

    // Plays the import: the write goes through the store, not the cursor, so the box for 01 keeps
    // its old text until reload fills it.
    store->writeField("K", 65, "01", "7F");
    store->save();
    cursor->reload();
    EXPECT_EQ(cursor->position(), 65u);
    EXPECT_EQ(codeTexts()[0], "3E");
    EXPECT_EQ(codeTexts()[1], "7F");
    journal.clear();
    cursor->moveNext();
    // Reload filled the boxes afresh and so cleared their changed flags; Save therefore comes in
    // as false.
    EXPECT_EQ(journal.front(), "validate MoveNext") << "nothing left to write";
}

TEST_F(RecordCursorTest, OnlyChangedFieldsAreWrittenAndNeverTheCharacterNumber)
{
    openOn("gnumeric-biff5.xls", "L$");
    Journal zcJournal;
    FakeTextBox zcBox("ZC", zcJournal);
    cursor->bind(zcBox);
    cursor->refresh();
    moveTo(5);

    // This box writes back and counts as changed like the others, so it is the cursor that has to
    // leave the number out.
    zcBox.type("99");
    text[6]->type("ff");
    cursor->moveNext();

    const auto dumped = DumpWorkbook(workbook)["L"];
    std::vector<std::string> codes;
    for (int field = 0; field < 8; ++field)
        codes.push_back(field == 6 ? "ff" : FixtureCode(12, 5, field));
    // One row precedes the first record, so record 5 is row 6. It must begin with 5, not with the
    // typed 99.
    EXPECT_EQ(dumped.at(6), DumpedRecord(5, codes));
    cursor->close(); // before zcBox goes
}

TEST_F(RecordCursorTest, AMoveAtEitherEndStaysOnTheEndRecordYetValidatesAndWrites)
{
    struct Case {
        const char* name;
        void (RecordCursor::*toEnd)();
        void (RecordCursor::*beyond)();
        const char* action;
        std::size_t end;
    };
    const Case cases[] = {
        {"next on the last", &RecordCursor::moveLast, &RecordCursor::moveNext, "MoveNext", 255},
        {"previous on the first", &RecordCursor::moveFirst, &RecordCursor::movePrevious, "MovePrevious", 0},
    };
    openOn("gnumeric-biff5.xls", "M$");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ((*cursor).*c.toEnd)();
        ASSERT_EQ(cursor->position(), c.end);
        journal.clear();
        text[0]->type("5A");
        ((*cursor).*c.beyond)();
        EXPECT_EQ(cursor->position(), c.end);
        EXPECT_EQ(journal.at(0), std::string("validate ") + c.action + " save");
        EXPECT_EQ(journal.at(1), "save");
        EXPECT_EQ(FieldOnDisk(workbook, "M", c.end, "00").text, "5A");
        // Same record again: the captions do not differ, so no label raises a change.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "change ZC"), 0);
        // Only a fill clears the fake box's flag, so the cursor has drawn the same record again
        // and not merely stayed.
        EXPECT_FALSE(text[0]->isChanged());
    }
}

TEST_F(RecordCursorTest, TheValidateHandlerDecidesOverSaveAndAction)
{
    openOn("gnumeric-biff5.xls", "N$");
    moveTo(2);
    const auto before = FileBytes(workbook);

    // The typed 77 is dropped: the move goes ahead, and neither file nor store takes it. Record 2
    // keeps C4 (2 * 7 + 14 * 13 = 196).
    onValidate = [](CursorAction&, bool& save) { save = false; };
    text[0]->type("77");
    cursor->moveNext();
    EXPECT_EQ(cursor->position(), 3u);
    EXPECT_EQ(FileBytes(workbook), before) << "Save = false writes nothing";
    EXPECT_EQ(store->fieldText("N", 2, "00"), FixtureCode(14, 2, 0));

    onValidate = [](CursorAction& action, bool&) { action = CursorAction::MoveFirst; };
    cursor->moveNext();
    EXPECT_EQ(cursor->position(), 0u) << "the handler's action is performed";

    // Cancel stops the move but not the write, so a handler that wants neither has to clear save
    // as well.
    onValidate = [](CursorAction& action, bool& save) {
        action = CursorAction::Cancel;
        save = true;
    };
    text[1]->type("01");
    cursor->moveNext();
    EXPECT_EQ(cursor->position(), 0u);
    EXPECT_EQ(text[1]->text(), "01") << "a cancelled move does not refill";
    EXPECT_EQ(FieldOnDisk(workbook, "N", 0, "01").text, "01") << "but Save still writes";
}

TEST_F(RecordCursorTest, CloseWritesThePendingEdit)
{
    openOn("gnumeric-biff5.xls", "Z$");
    moveTo(200);
    text[7]->type("C3");
    cursor->close();
    EXPECT_EQ(journal.front(), "validate Close save");
    EXPECT_FALSE(cursor->isOpen());
    EXPECT_EQ(FieldOnDisk(workbook, "Z", 200, "07").text, "C3");
}

TEST_F(RecordCursorTest, ARefreshWritesIntoThePreviousSheetBeforeOpeningTheNext)
{
    openOn("gnumeric-biff5.xls", "K$");
    moveTo(65);
    text[0]->type("AB");
    cursor->setRecordSource("L$");
    cursor->refresh();

    EXPECT_EQ(cursor->position(), 0u);
    EXPECT_EQ(text[0]->text(), FixtureCode(12, 0, 0));
    EXPECT_EQ(FieldOnDisk(workbook, "K", 65, "00").text, "AB");
    // These two would show the edit landing in the wrong sheet, either at the old record number,
    // where L holds 63, or at the record the refresh opens on, which holds 9C.
    EXPECT_EQ(FieldOnDisk(workbook, "L", 65, "00").text, FixtureCode(12, 65, 0));
    EXPECT_EQ(FieldOnDisk(workbook, "L", 0, "00").text, FixtureCode(12, 0, 0));
}

TEST_F(RecordCursorTest, EmptyCellsReadEmptyAndMovingOverThemWritesNothing)
{
    openOn("gnumeric-irregular.xls", "K$");
    const auto before = FileBytes(workbook);
    for (std::size_t record = 0; record < 4; ++record) {
        EXPECT_EQ(lblZC.caption(), std::to_string(record));
        // An empty cell gives the box an empty string and leaves it unmarked, so leaving the
        // record has nothing to write.
        EXPECT_THAT(codeTexts(), Each(std::string()));
        cursor->moveNext();
    }
    cursor->moveFirst();
    cursor->close();
    // The counter sees only saves that rename a new file into place; comparing the bytes also
    // catches a write in place.
    EXPECT_EQ(calls.replacements(), 0);
    EXPECT_EQ(FileBytes(workbook), before);
}

TEST_F(RecordCursorTest, AShortSheetOpensWithItsOwnCount)
{
    openOn("gnumeric-irregular.xls", "P$");
    EXPECT_EQ(cursor->recordCount(), 100u);
    cursor->moveLast();
    EXPECT_EQ(cursor->position(), 99u);
    EXPECT_EQ(lblZC.caption(), "99");
    cursor->moveNext();
    EXPECT_EQ(cursor->position(), 99u);
}

TEST_F(RecordCursorTest, TwoCursorsOverOnePathSeeEachOthersWrites)
{
    openOn("gnumeric-biff5.xls", "K$");
    Journal otherJournal;
    FakeTextBox other00("00", otherJournal);
    // Declared after its box, so it is destroyed first and the box still exists when the cursor
    // closes.
    RecordCursor other;
    other.setDatabaseName((dir.path() / "." / "LUM-COD").string()); // another spelling
    other.setRecordSource("K$");
    other.bind(other00);
    other.open();
    other.setDeferredSaving(true);

    text[0]->type("11");
    cursor->moveNext();
    other.moveNext();
    other.movePrevious();
    EXPECT_EQ(other00.text(), "11");

    other00.type("22"); // collected, not yet saved
    other.moveNext();
    // The file still holds 11 here. The 22 comes from the store both cursors share, which a
    // different spelling of the path must not split in two.
    cursor->movePrevious();
    EXPECT_EQ(text[0]->text(), "22");
}

TEST_F(RecordCursorTest, DeferredWritesAreSavedOnceWhenDeferringEndsOrOnClose)
{
    openOn("gnumeric-irregular.xls", "K$");
    const auto before = FileBytes(workbook);
    // What an EPROM run does: "00" into every empty field, then the next record.
    auto fillEmptyFieldsOfFourRecords = [&] {
        cursor->moveFirst();
        for (int record = 0; record < 4; ++record) {
            for (auto& box : text)
                if (box->text().empty())
                    box->type("00");
            cursor->moveNext();
        }
    };

    cursor->setDeferredSaving(true);
    fillEmptyFieldsOfFourRecords();
    EXPECT_EQ(FileBytes(workbook), before);
    cursor->setDeferredSaving(false);
    // Four records of eight empty fields make 32 writes, yet the file is replaced once.
    EXPECT_EQ(calls.replacements(), 1);
    for (std::size_t record = 0; record < 4; ++record)
        EXPECT_EQ(FieldOnDisk(workbook, "K", record, "05").text, "00") << record;

    cursor->setRecordSource("P$");
    cursor->refresh();
    cursor->setDeferredSaving(true);
    moveTo(99);
    text[2]->type("00");
    cursor->close();
    EXPECT_EQ(calls.replacements(), 2);
    EXPECT_EQ(FieldOnDisk(workbook, "P", 99, "02").text, "00");
}

TEST_F(RecordCursorTest, AFailedWriteBackLeavesTheCursorOnItsRecordWithTheEdit)
{
    openOn("gnumeric-biff5.xls", "K$");
    moveTo(10);
    const auto before = FileBytes(workbook);
    // The fake lets up to 4096 bytes through before it fails with ENOSPC, so the save breaks off
    // after a first part. The file compared below must show none of it.
    calls.failAt(FaultyFileCalls::Step::Write, ENOSPC);
    text[4]->type("E4");

    try {
        cursor->moveNext();
        FAIL() << "the write-back must fail";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.kind(), WorkbookError::Kind::DiskFull);
    }
    EXPECT_EQ(cursor->position(), 10u);
    EXPECT_EQ(text[4]->text(), "E4");
    EXPECT_TRUE(text[4]->isChanged());
    EXPECT_EQ(FileBytes(workbook), before);

    calls.failAt(FaultyFileCalls::Step::None, 0);
    cursor->moveNext();
    EXPECT_EQ(cursor->position(), 11u);
    EXPECT_EQ(FieldOnDisk(workbook, "K", 10, "04").text, "E4");
}

// The observer hears of each saved write-back with the codes as filled and as stored,
// and of nothing that did not reach the disk: a failed save, a deferred write, a leave
// that wrote the texts the record held already.
TEST_F(RecordCursorTest, TheWriteObserverHearsOfEverySavedChangeOfTheCodes)
{
    openOn("gnumeric-biff5.xls", "K$");
    std::vector<StoredRecordChange> heard;
    cursor->setWriteObserver([&](const StoredRecordChange& change) { heard.push_back(change); });
    moveTo(10);
    // For K, record 10, field 00 is 10 * 7 + 11 * 13 = 213, D5. Each further field adds 31, modulo
    // 256: F4, 13, 32, then 51 for 04, the one typed over.
    const CodeTexts filled{FixtureCode(11, 10, 0), FixtureCode(11, 10, 1), FixtureCode(11, 10, 2),
                           FixtureCode(11, 10, 3), FixtureCode(11, 10, 4), FixtureCode(11, 10, 5),
                           FixtureCode(11, 10, 6), FixtureCode(11, 10, 7)};
    EXPECT_FALSE(cursor->hasUnsavedEdits());

    text[4]->type("E4");
    EXPECT_TRUE(cursor->hasUnsavedEdits());
    calls.failAt(FaultyFileCalls::Step::Write, ENOSPC);
    EXPECT_THROW(cursor->moveNext(), WorkbookError);
    EXPECT_TRUE(heard.empty());

    calls.failAt(FaultyFileCalls::Step::None, 0);
    cursor->moveNext(); // the edit was in memory already; it still changes what was filled
    CodeTexts typed = filled;
    typed[4] = "E4";
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (StoredRecordChange{'K', 10, filled, typed}));
    EXPECT_FALSE(cursor->hasUnsavedEdits());

    // Typing marks the box as changed even when the text is the same, so the observer's silence
    // must rest on comparing texts, not on the flag.
    text[0]->type(FixtureCode(11, 11, 0)); // the text it holds
    cursor->moveNext();
    cursor->setDeferredSaving(true);
    text[0]->type("00");
    cursor->moveNext();
    // This saves the deferred 00 of record 12, yet the observer is not told: it hears of a write
    // saved on leaving the record, not of one saved later.
    cursor->setDeferredSaving(false);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RecordCursorTest, AMissingSheetIsReportedAndARefreshToItKeepsTheRecord)
{
    openOn("gnumeric-missing-sheet.xls", "P$");
    moveTo(7);
    cursor->setRecordSource("Q$");
    try {
        cursor->refresh();
        FAIL() << "sheet Q is missing";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.kind(), WorkbookError::Kind::SheetMissing);
        EXPECT_EQ(error.sheet(), "Q");
    }
    // A failed refresh keeps the sheet that was open, while a failed open, tried below on a new
    // cursor, leaves it closed.
    EXPECT_TRUE(cursor->isOpen());
    EXPECT_EQ(cursor->position(), 7u);
    EXPECT_EQ(lblZC.caption(), "7");

    RecordCursor fresh;
    fresh.setDatabaseName(workbook.string());
    fresh.setRecordSource("Q$");
    EXPECT_THROW(fresh.open(), WorkbookError);
    EXPECT_FALSE(fresh.isOpen());
}

TEST_F(RecordCursorTest, AChangedBoxOnABuiltInTableIsRefusedWithCursorControlsAndFileAsTheyWere)
{
    openOn("gnumeric-biff5.xls", "A$");
    moveTo(4);
    const auto before = FileBytes(workbook);
    text[2]->type("3E");
    text[5]->type("41");

    // The edits stay pending after each refusal, so the next way of leaving starts from the same
    // state.
    for (void (RecordCursor::*leave)() : {&RecordCursor::moveNext, &RecordCursor::refresh, &RecordCursor::close}) {
        EXPECT_THROW(((*cursor).*leave)(), BuiltInTableWrite);
        EXPECT_TRUE(cursor->isOpen());
        EXPECT_EQ(cursor->position(), 4u);
        EXPECT_EQ(lblZC.caption(), "4");
        EXPECT_EQ(text[2]->text(), "3E");
        EXPECT_TRUE(text[2]->isChanged());
        EXPECT_EQ(text[5]->text(), "41");
    }
    // With two changed boxes, one could have reached the store before the refusal, and a later
    // save would then carry it into the file.
    EXPECT_FALSE(store->hasPendingWrites());
    EXPECT_EQ(calls.replacements(), 0);
    EXPECT_EQ(FileBytes(workbook), before);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "change ZC"), 0) << "no record was filled";
}

TEST_F(RecordCursorTest, ATextTheFileCannotHoldLeavesTheWholeRecordUnwritten)
{
    openOn("gnumeric-biff5.xls", "K$");
    moveTo(65);
    const auto before = FileBytes(workbook);
    text[0]->type("3E");
    // Field 00 comes first and could be stored, so writing box by box would put 3E into the store
    // before 03 fails. The texts have to be checked together before the first is written.
    text[3]->type("Ω");

    try {
        cursor->moveNext();
        FAIL() << "Ω has no code in Windows-1252";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.kind(), WorkbookError::Kind::TextNotStorable);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("„Ω“"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Tabelle „K“, Zeichen 65, Feld „03“"));
    }
    EXPECT_EQ(cursor->position(), 65u);
    EXPECT_EQ(text[3]->text(), "Ω");
    EXPECT_EQ(store->fieldText("K", 65, "00"), FixtureCode(11, 65, 0)) << "the record's other field waits too";
    EXPECT_EQ(FileBytes(workbook), before);

    text[3]->type("3F");
    cursor->moveNext();
    EXPECT_EQ(cursor->position(), 66u);
    EXPECT_EQ(FieldOnDisk(workbook, "K", 65, "00").text, "3E");
    EXPECT_EQ(FieldOnDisk(workbook, "K", 65, "03").text, "3F");
}

TEST_F(RecordCursorTest, AWriteBackIntoARecordThatAnotherProgramRemovedIsReported)
{
    openOn("gnumeric-biff5.xls", "P$");
    moveTo(150);
    // Another program leaves "P" with 100 records, and the store takes that in, as it
    // does when any cursor over the file opens a sheet.
    const auto shortened = FileBytes(FixturesDir() / "workbooks" / "gnumeric-irregular.xls");
    WriteBytes(workbook, shortened);
    store->mergeOutsideChanges();
    // Typed after the merge, so the edit meets a store that knows only records 0 to 99 while the
    // cursor still stands on 150.
    text[1]->type("7F");

    try {
        cursor->moveNext();
        FAIL() << "record 150 is gone";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.sheet(), "P");
        EXPECT_THAT(error.what(), ::testing::HasSubstr("auf 100 Zeichen gekürzt; Zeichen 150"));
    }
    EXPECT_EQ(cursor->position(), 150u);
    EXPECT_EQ(text[1]->text(), "7F");
    // The refused write must neither extend the sheet again nor bring back the longer contents the
    // cursor was opened on.
    EXPECT_EQ(FileBytes(workbook), shortened);
}

} // namespace
} // namespace lum::test
