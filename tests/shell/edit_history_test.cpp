// The main window's history of steps, on a mask grid and a scratch workbook.
#include "shell/edit_history.hpp"

#include "tables/store_test_support.hpp"
#include "tables/workbook_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace lum::test {
namespace {

using Step = FaultyFileCalls::Step;

// Steps as the main window makes them: a mask operation followed by Neuercode, or an
// entry of record 65 of table K stored with the next of the codes E1, E2, ... in "03".
class EditHistoryTest : public ::testing::Test {
protected:
    // Opens a scratch copy, so the fixture itself stays unchanged. The store then gets the file
    // calls in which a test can make a later save fail.
    void SetUp() override
    {
        path = CopyFixture(dir, "gnumeric-biff5.xls");
        store = WorkbookStore::open(path.string());
        store->setFileCalls(calls);
    }

    // Performs one operation by name and records it as the window would; undo and redo go straight
    // to the history. A name that is neither a special case nor in the map throws from at(), so a
    // misspelt trace cannot pass unnoticed.
    void run(const std::string& operation)
    {
        using MaskOperation = std::function<void(MaskGrid&)>;
        static const std::map<std::string, MaskOperation> kMaskOperations = {
            {"Punkt", [](MaskGrid& grid) { grid.toggle(DotIndex{0}); }},
            {"Füllen", &MaskGrid::fill},
            {"Leeren", &MaskGrid::clear},
            {"Inverse", &MaskGrid::invert},
            {"Links", &MaskGrid::moveLeft},
            {"Oben", &MaskGrid::moveUp}};
        if (operation == "undo") {
            history.undo();
        } else if (operation == "redo") {
            history.redo();
        } else if (operation == "Eingabe") {
            // The codes before the entry come from the store, and the new ones differ in the
            // fourth field only. The counter gives every entry a new code, E1 and then E2, so that
            // each one is a real change.
            StoredRecordChange record{'K', 65, StoredCodeTexts(*store, 'K', 65), {}};
            record.after = record.before;
            record.after[3] = "E" + std::to_string(++entries);
            // Written and saved before it is recorded: recordStored is told of a change that is
            // already in the file, and an undo later writes the old codes back.
            WriteCodeTexts(*store, 'K', 65, record.after);
            store->save();
            history.recordStored(EntryStepName('K', 65), path.string(), {record});
        } else {
            // The copy must be taken before the operation runs, and newCode must run before the
            // step is recorded, so that the recorded grid carries codes that match its dots.
            const MaskGrid before = mask;
            kMaskOperations.at(operation)(mask);
            mask.newCode();
            history.recordMask(operation, before, mask);
        }
    }

    // The codes under the mask | the stored code of K 65 "03" | the next undo / redo.
    std::string state() const
    {
        // The code of K 65 is read from the file on disk and not from the store, so a step that
        // changed only the store in memory would show up here.
        std::string text;
        for (const std::string& code : mask.codeTexts())
            text += code + " ";
        return text + "| " + FieldOnDisk(path, "K", 65, "03").text + " | " + history.undoName() + " / "
               + history.redoName();
    }

    ScratchDir dir;
    FaultyFileCalls calls;
    std::filesystem::path path;
    std::shared_ptr<WorkbookStore> store;
    MaskGrid mask;
    int storedShown = 0;
    // The history does not reach into the mask itself. An undone or redone mask step hands its
    // grid to the first function, which replaces the mask; a stored step calls the second, which
    // only counts.
    EditHistory history{
        {[this](const MaskGrid& grid) { mask = grid; }, [this](const StoredChange&) { ++storedShown; }}};
    int entries = 0;
};

// Each sequence: the operations, each with the state it leaves.
struct Sequence {
    const char* name;
    std::vector<std::pair<std::string, std::string>> trace;
};

// The codes of a mask before the first newCode. An undo back to the beginning must return these
// very texts, so a step restores the codes along with the dots.
const std::string kStart = "S0 S1 S2 S3 S4 S5 S6 S7 ";
const std::string kDot = "01 00 00 00 00 00 00 00 ";
// Moving left wraps round: the dot leaves the first column and comes back in the last.
const std::string kDotLeft = "00 00 00 00 00 00 00 01 ";
// The inverse of kDotLeft: seven empty columns become FF, and FF without the lit 01 is FE.
const std::string kInverted = "FF FF FF FF FF FF FF FE ";
const std::string kFull = "FF FF FF FF FF FF FF FF ";
const std::string kEmpty = "00 00 00 00 00 00 00 00 ";
const std::string kEntry = "Eingabe Zeichen 65 (Tabelle K)";

// The second trace moves a full mask up, which changes nothing, so Füllen stays the next undo.
// Leeren after an undo then drops Füllen, and redo has nothing to do. In the third, each undo
// touches only its own side: going from E2 back to E1 leaves the dot in the mask.
const Sequence kSequences[] = {
    {"MaskStepsOneAtATimeAndPastEitherEnd",
     {{"Punkt", kDot + "| B3 | Punkt / "},
      {"Links", kDotLeft + "| B3 | Links / "},
      {"Inverse", kInverted + "| B3 | Inverse / "},
      {"undo", kDotLeft + "| B3 | Links / Inverse"},
      {"undo", kDot + "| B3 | Punkt / Links"},
      {"undo", kStart + "| B3 |  / Punkt"},
      {"undo", kStart + "| B3 |  / Punkt"},
      {"redo", kDot + "| B3 | Punkt / Links"},
      {"redo", kDotLeft + "| B3 | Links / Inverse"},
      {"redo", kInverted + "| B3 | Inverse / "},
      {"redo", kInverted + "| B3 | Inverse / "}}},
    {"AStepThatChangesNothingIsNotKeptAndANewStepDropsWhatWasTakenBack",
     {{"Füllen", kFull + "| B3 | Füllen / "},
      {"Oben", kFull + "| B3 | Füllen / "},
      {"undo", kStart + "| B3 |  / Füllen"},
      {"Leeren", kEmpty + "| B3 | Leeren / "},
      {"redo", kEmpty + "| B3 | Leeren / "},
      {"undo", kStart + "| B3 |  / Leeren"}}},
    {"StoredAndMaskStepsInOneHistory",
     {{"Eingabe", kStart + "| E1 | " + kEntry + " / "},
      {"Punkt", kDot + "| E1 | Punkt / "},
      {"Eingabe", kDot + "| E2 | " + kEntry + " / "},
      {"undo", kDot + "| E1 | Punkt / " + kEntry},
      {"undo", kStart + "| E1 | " + kEntry + " / Punkt"},
      {"undo", kStart + "| B3 |  / " + kEntry},
      {"redo", kStart + "| E1 | " + kEntry + " / Punkt"},
      {"redo", kDot + "| E1 | Punkt / " + kEntry},
      {"redo", kDot + "| E2 | " + kEntry + " / "}}},
};

class EditSequence : public EditHistoryTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(EditSequence, LeavesTheMaskTheWorkbookAndTheNamesAsTraced)
{
    // The traces take B3 as the stored code before any entry. A changed fixture stops here and not
    // in the middle of a trace.
    ASSERT_EQ(FixtureCode(11, 65, 3), "B3");
    const auto& trace = GetParam().trace;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        // The state is compared after every operation and not just at the end, since a wrong step
        // could be cancelled out by a later one.
        run(trace[i].first);
        EXPECT_EQ(state(), trace[i].second) << "after operation " << i + 1 << ", " << trace[i].first;
    }
}

// The names become parts of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EditHistory, EditSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& sequence) { return std::string(sequence.param.name); });

// Step 1 of 101 has gone; the 100 after it go back one by one.
TEST_F(EditHistoryTest, KeepsTheLatestHundredSteps)
{
    for (int step = 0; step < 101; ++step)
        run("Inverse");
    // An odd number of inversions of an empty mask leaves it full, so FF is expected after 101.
    ASSERT_EQ(mask.codeTexts()[0], "FF");
    // Exactly kDepth steps must be there to undo. They lead back to the mask after step 1, FF
    // again, and not to the S codes of the beginning, which went with the dropped step.
    for (std::size_t step = 0; step < EditHistory::kDepth; ++step) {
        ASSERT_EQ(history.undoName(), "Inverse") << step;
        history.undo();
    }
    EXPECT_EQ(history.undoName(), "");
    EXPECT_EQ(mask.codeTexts()[0], "FF") << "the state after step 1";
}

// Another program wrote the cell since: the step cannot be taken back, nor any step
// before it; the steps taken back before stay to be done again.
TEST_F(EditHistoryTest, AStaleStoredStepIsDroppedWithEveryStepBeyondIt)
{
    run("Punkt");
    run("Eingabe");
    run("Inverse");
    history.undo();
    EditAsAnotherProgram(path, "K", 65, "03", "77", false);
    // The step expects to find its own E1 in the file but meets 77. It goes, and Punkt before it
    // goes too, so the undo name is empty; Inverse, undone earlier, can still be redone.
    EXPECT_THROW(history.undo(), StaleStoredChange);
    EXPECT_EQ(state(), kDot + "| 77 |  / Inverse");
    history.redo();
    EXPECT_EQ(state(), "FE FF FF FF FF FF FF FF | 77 | Inverse / ");

    run("Eingabe");
    run("Punkt");
    history.undo();
    history.undo();
    EditAsAnotherProgram(path, "K", 65, "03", "88", false);
    // The same in the other direction: the entry to be redone meets 88, so it goes together with
    // the Punkt that followed it. Inverse, on the undo side, stays.
    EXPECT_THROW(history.redo(), StaleStoredChange);
    EXPECT_EQ(state(), "FE FF FF FF FF FF FF FF | 88 | Inverse / ");
}

// A save that fails leaves the file as it was and the step where it was, to be tried again.
TEST_F(EditHistoryTest, AFailedSaveKeepsTheStepWhereItWas)
{
    run("Eingabe");
    run("Eingabe");
    calls.failAt(Step::Rename, EACCES);
    // The undo would store E1, but the rename fails. The file keeps E2, both names stay as they
    // were, and the counter shows that nothing was reported as changed.
    EXPECT_THROW(history.undo(), WorkbookError);
    EXPECT_EQ(state(), kStart + "| E2 | " + kEntry + " / ");
    EXPECT_EQ(storedShown, 0);

    // Clears the fault, so the same undo now succeeds and is reported once. The redo after it
    // meets a failed write instead and must likewise stay available.
    calls.failAt(Step::None, 0);
    history.undo();
    EXPECT_EQ(state(), kStart + "| E1 | " + kEntry + " / " + kEntry);
    EXPECT_EQ(storedShown, 1);
    calls.failAt(Step::Write, ENOSPC);
    EXPECT_THROW(history.redo(), WorkbookError);
    EXPECT_EQ(state(), kStart + "| E1 | " + kEntry + " / " + kEntry);
}

TEST(EditStepNames, NameTheRecordOrTheTablesWritten)
{
    EXPECT_EQ(EntryStepName('K', 65), "Eingabe Zeichen 65 (Tabelle K)");
    const StoredChange one{{'M', 1, {}, {}}, {'M', 2, {}, {}}};
    EXPECT_EQ(TablesStepName("Import", one), "Import (Tabelle M)");
    // P occurs twice and comes first, but the name lists each table once and in alphabetical
    // order. With more than one table the word turns into the plural Tabellen.
    const StoredChange three{{'P', 1, {}, {}}, {'K', 0, {}, {}}, {'P', 0, {}, {}}, {'Z', 9, {}, {}}};
    EXPECT_EQ(TablesStepName("Einfügen", three), "Einfügen (Tabellen K, P, Z)");
    EXPECT_TRUE(Touches(three, 'P', 0));
    // Table and record must match in the same entry: K is there with record 0 only.
    EXPECT_FALSE(Touches(three, 'K', 1));
    EXPECT_FALSE(Touches(three, 'M', 1));
}

} // namespace
} // namespace lum::test
