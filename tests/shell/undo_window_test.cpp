// Undo and redo in the main window: the menu "Bearbeiten", its keys, and stored steps
// taken back in the workbook.
#include "edit_window_support.hpp"
#include "support/full_disk_calls.hpp"

#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/qt_adapters.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <QMenuBar>

#include <cerrno>
#include <fstream>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using Undo = EditWindowTest;
using Codes = std::array<std::string, 8>;

using FullDisk = lum::test::FullDiskCalls;

TEST_F(Undo, TheMenuComesAfterInformationAndNamesEachStepWithItsKey)
{
    LUM& lum = start();
    const QList<QAction*> menus = lum.menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[2]->text(), "&Information");
    EXPECT_EQ(menus[3]->text(), "&Bearbeiten");
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig\tStrg+Z");
    EXPECT_FALSE(lum.RUECK->isEnabled());
    EXPECT_EQ(menuText(lum.WIED), "Wiederholen\tStrg+Y");
    EXPECT_EQ(lum.WIED->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_FALSE(lum.WIED->isEnabled());

    clickSquare(9);
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Punkt\tStrg+Z");
    EXPECT_TRUE(lum.RUECK->isEnabled());
    // Each changes the mask here; "Leeren" of an empty mask would not be a step.
    const struct {
        QString button;
        const char* step;
    } steps[] = {{IndexedName("cmdBewegungL", 0), "Links"},
                 {"cmdBewegungR", "Rechts"},
                 {"cmdBewegungO", "Oben"},
                 {"cmdBewegungU", "Unten"},
                 {"cmdFüllen", "Füllen"},
                 {"cmdLeeren", "Leeren"},
                 {"cmdInverse", "Inverse"},
                 {"cmdÜbernehmen", "Übernehmen"}};
    for (const auto& step : steps) {
        QTest::mouseClick(&find<CommandButton>(step.button), Qt::LeftButton);
        EXPECT_EQ(menuText(lum.RUECK), std::string("Rückgängig: ") + step.step + "\tStrg+Z") << step.step;
    }

    lum.RUECK->trigger();
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Inverse\tStrg+Z");
    EXPECT_EQ(menuText(lum.WIED), "Wiederholen: Übernehmen\tStrg+Y");
    EXPECT_TRUE(lum.WIED->isEnabled());
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Undo, TheKeysTakeMaskStepsBackAndDoThemAgain)
{
    start();
    const std::string empty = litMask();
    focusMask();
    press(Qt::Key_Z, Qt::ControlModifier); // nothing to take back yet
    EXPECT_EQ(maskCodes(), (Codes{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"}));

    clickSquare(0);
    const std::string dot = litMask();
    QTest::mouseClick(&find<CommandButton>("cmdInverse"), Qt::LeftButton);
    const Codes inverted{"FE", "FF", "FF", "FF", "FF", "FF", "FF", "FF"};
    ASSERT_EQ(maskCodes(), inverted);

    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::string lit;
        Codes codes;
    } keys[] = {
        {Qt::Key_Z, Qt::ControlModifier, dot, {"01", "00", "00", "00", "00", "00", "00", "00"}},
        {Qt::Key_Z, Qt::ControlModifier, empty, {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"}},
        {Qt::Key_Y, Qt::ControlModifier, dot, {"01", "00", "00", "00", "00", "00", "00", "00"}},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, std::string(63, '1').insert(0, "0"), inverted},
    };
    for (const auto& key : keys) {
        press(key.key, key.modifiers);
        EXPECT_EQ(litMask(), key.lit);
        EXPECT_EQ(maskCodes(), key.codes);
    }
    // A locked entry field leaves the keys to the menu.
    entry(0).setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(litMask(), dot);
}

// The typed record goes back to what the file held, with one save; every other cell of
// every sheet stays as it is, and so does the record on show.
TEST_F(Undo, UndoOfAStoredEntryRestoresItsCellsAndNothingElse)
{
    LUM& lum = start();
    chooseTable(11);
    goToRecord(5);
    const QJsonArray original = storedSheets();
    typeInto(3, "3E");
    typeInto(7, "");
    click(DataArrow::Next);
    Codes typed = FixtureCodes(11, 5);
    typed[3] = "3E";
    typed[7] = "";
    ASSERT_EQ(storedCodes(storedSheets(), "K", 5), typed);
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Eingabe Zeichen 5 (Tabelle K)\tStrg+Z");

    focusElsewhere();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(storedSheets(), original);
    EXPECT_EQ(entryTexts(), FixtureCodes(11, 6));
    EXPECT_EQ(menuText(lum.WIED), "Wiederholen: Eingabe Zeichen 5 (Tabelle K)\tStrg+Y");

    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(storedCodes(storedSheets(), "K", 5), typed);
    click(DataArrow::Previous);
    EXPECT_EQ(entryTexts(), typed);
    // The empty field was reported once, when its record was left; undo and redo check
    // nothing.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
}

// Typing not yet stored is stored first, checked as when the record is left, and is then
// the step taken back: the record on show gets its old codes again.
TEST_F(Undo, TypedEntriesAreStoredAsAStepFirstAndTheRecordIsShownAgain)
{
    LUM& lum = start();
    chooseTable(11);
    typeInto(0, "3e");
    focusElsewhere();
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Eingabe Zeichen 0 (Tabelle K)\tStrg+Z");
    EXPECT_FALSE(lum.WIED->isEnabled());

    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
    EXPECT_EQ(entry(0).backColor(), ToQColor(QBColor::LightRed));
    EXPECT_EQ(entryTexts(), FixtureCodes(11, 0));
    EXPECT_EQ(litLeds(), LedsOf(FixtureCodes(11, 0)));
    EXPECT_EQ(storedCode("K", 0, 0), FixtureCode(11, 0, 0));

    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(entryTexts()[0], "3e");
    EXPECT_EQ(storedCode("K", 0, 0), "3e");
}

// Another program has written the character since: the step is refused, never guessed,
// and the steps before it go with it.
TEST_F(Undo, AStepIsRefusedOnceAnotherProgramChangedItsCells)
{
    LUM& lum = start();
    clickSquare(3);
    chooseTable(11);
    goToRecord(5);
    typeInto(3, "3E");
    click(DataArrow::Next);

    const auto art = scratch_ / "art.txt";
    std::ofstream(art) << "= 05\n########\n........\n........\n........\n........\n........\n........\n........\n";
    const CommandResult other = RunCommand({(BinDir() / "lum-table").string(), "import", "--table", "K", "--format",
                                            "text", "--force", "--workbook", workbookPath().string(), art.string()});
    ASSERT_EQ(other.exitCode, 0) << other.output;
    const QJsonArray outside = storedSheets();

    focusElsewhere();
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "Rückgängig");
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("„Eingabe Zeichen 5 (Tabelle K)“ lässt sich nicht "
                                                  "rückgängig machen: Zeichen 5 der Tabelle „K“"));
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("Der Schritt und alle früheren sind aus dem Verlauf entfernt."));
    EXPECT_EQ(storedSheets(), outside);
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig\tStrg+Z");
    EXPECT_FALSE(lum.RUECK->isEnabled());
}

// Whatever table is on show, undo writes the user table the step was made in.
TEST_F(Undo, UndoNeverWritesABuiltInTable)
{
    LUM& lum = start();
    const QJsonArray original = storedSheets();
    chooseTable(11);
    typeInto(2, "7F");
    chooseTable(1); // stores the entry in K and shows A
    ASSERT_EQ(storedCode("K", 0, 2), "7F");

    focusElsewhere();
    lum.RUECK->trigger();
    EXPECT_EQ(storedSheets(), original);
    EXPECT_EQ(entryTexts(), FixtureCodes(1, 0));
    EXPECT_TRUE(entry(2).isLocked());
    lum.WIED->trigger();
    EXPECT_EQ(storedCode("K", 0, 2), "7F");
    EXPECT_EQ(storedSheets()[0], original[0]);
    EXPECT_TRUE(boxes_.shown().empty());
}

// The file stays as it was, the step where it was; the next attempt can make it.
TEST_F(Undo, AFailedSaveKeepsTheFileAndTheStep)
{
    LUM& lum = start();
    chooseTable(11);
    typeInto(0, "5A");
    click(DataArrow::Next);
    const QJsonArray typed = storedSheets();
    const FullDisk fullDisk;
    const auto store = WorkbookStore::open(workbookPath().string());
    store->setFileCalls(fullDisk);

    focusElsewhere();
    press(Qt::Key_Z, Qt::ControlModifier);
    store->setFileCalls(SystemFileCalls());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "Rückgängig");
    EXPECT_THAT(boxes_.shown()[0].text,
                HasSubstr("„Eingabe Zeichen 0 (Tabelle K)“ ist nicht ausgeführt; der Schritt bleibt im Verlauf."));
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("nichts davon wird später geschrieben"));
    EXPECT_EQ(storedSheets(), typed);
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Eingabe Zeichen 0 (Tabelle K)\tStrg+Z");

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(storedCode("K", 0, 0), FixtureCode(11, 0, 0));
}

} // namespace
} // namespace lum::test
