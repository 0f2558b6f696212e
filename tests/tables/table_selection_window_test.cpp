/*
 * Drives the main window through its table scroll bar and checks what the window shows, what it
 * lets the user type and what reaches the workbook on disk. Each test calls start() and then moves
 * the bar or the data arrows. Leaving a record or a table is what writes typed codes back, so the
 * disk checks come after such a move. Message boxes land in boxes_, where a test counts them and
 * reads their text. Tables 1 to 10 (A to J) count as built in and locked, 11 to 26 (K to Z) as the
 * user's own.
 */
#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "support/full_disk_calls.hpp"
#include "support/main_window_fixture.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace lum::test {
namespace {

using TableSelection = MainWindowTest;

const QColor kYellow = ToQColor(QBColor::Yellow);

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

using FullDisk = lum::test::FullDiskCalls;

TEST_F(TableSelection, EachTableShowsItsCatalogueEntryAndItsCharacterZero)
{
    start();
    auto& bar = find<ScrollBar>("hscBereich");
    find<Shape>(IndexedName("shaANW", 5)).setFillStyle(FillStyle::Solid); // a mask dot

    const struct {
        int table;
        const char* letter;
        const char* description;
        const char* directEntry;
        QBColor directEntryColour;
    } cases[] = {
        {1, "A", "ASCII", "nicht möglich", QBColor::Black},     {11, "K", "Bereich- 1", "möglich", QBColor::LightRed},
        {4, "D", "Würfel", "nicht möglich", QBColor::Black},    {10, "J", "leer", "nicht möglich", QBColor::Black},
        {20, "T", "Bereich- 10", "möglich", QBColor::LightRed}, {26, "Z", "Bereich- 16", "möglich", QBColor::LightRed},
        {3, "C", "HEX 00-FF", "nicht möglich", QBColor::Black},
    };
    // The order of the cases switches between built-in and user tables (1, 11, 4, 10, 20, 26, 3),
    // so locks and colours have to be taken back as well as set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        bar.setValue(c.table);

        EXPECT_EQ(find<Label>("lblCode").caption(), c.letter);
        EXPECT_EQ(find<Label>("lblBereich").caption(), c.description);
        const Label& directEntry = find<Label>(IndexedName("lblOption", 5));
        EXPECT_EQ(directEntry.caption(), c.directEntry);
        EXPECT_EQ(directEntry.foreColor(), ToQColor(c.directEntryColour));
        const bool user = c.table >= 11;
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(entry(column).isLocked(), !user);
        EXPECT_EQ(find<CommandButton>("cmdÜbergeben").isEnabled(), user);
        if (!user) {
            EXPECT_EQ(entry(0).backColor(), kYellow);
        }

        // Character 0 again, so lblZC does not change: the panel is redrawn all the same.
        EXPECT_EQ(find<Label>("lblZC").caption(), "0");
        EXPECT_EQ(entryTexts(), FixtureCodes(c.table, 0));
        EXPECT_EQ(litLeds(), LedsOf(FixtureCodes(c.table, 0)));
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(find<Label>(IndexedName("lblANW", column)).caption(), "00");
        // The dot filled before the loop has to outlast every table change; a redraw that cleared
        // the mask would fail here.
        EXPECT_EQ(find<Shape>(IndexedName("shaANW", 5)).fillStyle(), FillStyle::Solid);
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(TableSelection, TheFirstChangeGivesTheBarItsRange)
{
    const struct {
        const char* name;
        std::function<void(ScrollBar&)> firstChange;
        const char* letter;
    } cases[] = {
        {"right arrow", [](ScrollBar& bar) { bar.triggerAction(QAbstractSlider::SliderSingleStepAdd); }, "A"},
        {"dropped far right", [](ScrollBar& bar) { bar.setValue(5000); }, "Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        auto& bar = find<ScrollBar>("hscBereich");
        // While the minimum is still 0, one arrow step leads to 1, table A. With a minimum of 1
        // from the start, table A could not be reached by a change of value.
        EXPECT_EQ(bar.min(), 0);
        c.firstChange(bar);
        EXPECT_EQ(find<Label>("lblCode").caption(), c.letter);
        EXPECT_EQ(bar.min(), 1);
        EXPECT_EQ(bar.max(), 26);
        // The value is already inside the new range here: the 5000 of the second case has become
        // 26, table Z.
        EXPECT_EQ(entryTexts(), FixtureCodes(bar.value(), 0));

        // From 1, a page step of 5 gives 6, table F; the single step after it gives 7, table G.
        bar.setValue(1);
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd); // a click beside the thumb
        EXPECT_EQ(find<Label>("lblCode").caption(), "F");
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(find<Label>("lblCode").caption(), "G");
        // Each case needs a bar that has not moved yet, so this window is unloaded and its pending
        // events run before start() is called again.
        Forms::unloadAll();
        SettleEvents();
    }
}

TEST_F(TableSelection, BeforeAnySelectionTheEntryFieldsTakeNoTyping)
{
    start();
    typeInto(0, "77");
    EXPECT_EQ(entry(0).text().toStdString(), FixtureCode(1, 0, 0));
}

TEST_F(TableSelection, EntriesTypedInKAreCheckedAndStoredInKWhenLIsChosen)
{
    start();
    auto& bar = find<ScrollBar>("hscBereich");
    bar.setValue(11);
    typeInto(2, "0G");
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);

    ASSERT_EQ(boxes_.shown().size(), 1U);
    EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
    // The red mark stays on the field although the field already shows the code of table L.
    EXPECT_EQ(entry(2).backColor(), ToQColor(QBColor::LightRed));
    EXPECT_EQ(find<Label>("lblCode").caption(), "L");
    EXPECT_EQ(entryTexts(), FixtureCodes(12, 0));
    EXPECT_EQ(storedCode("K", 0, 2), "0G");
    // A write made after the letter has changed would put "0G" into L, so L is checked for its old
    // code too.
    EXPECT_EQ(storedCode("L", 0, 2), FixtureCode(12, 0, 2));
}

TEST_F(TableSelection, AWrongEntryLeftForABuiltInTableIsStoredWithoutAMessage)
{
    start();
    auto& bar = find<ScrollBar>("hscBereich");
    bar.setValue(11);
    typeInto(0, "f");
    // Going from K to J stores the wrong entry like any other, but the fields turn yellow and no
    // box opens.
    bar.setValue(10);

    EXPECT_TRUE(boxes_.shown().empty());
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(entry(column).backColor(), kYellow);
    EXPECT_EQ(storedCode("K", 0, 0), "f");
}

TEST_F(TableSelection, AFailedWriteBackKeepsTheTypedCodesAndTheFile)
{
    start();
    auto& bar = find<ScrollBar>("hscBereich");
    bar.setValue(11);
    typeInto(0, "12");
    const std::string before = FileBytes(workbookPath());
    const FullDisk fullDisk;
    // The window saves through the store that open() returns for this path, so file calls replaced
    // here take effect on the window's own saves.
    const auto store = WorkbookStore::open(workbookPath().string());
    store->setFileCalls(fullDisk);

    // Neither the arrow nor a table change gets past the record.
    click(DataArrow::Next);
    bar.setValue(12);
    // One box for the arrow and one for the table change: both try to save the same record first,
    // and both stop there.
    ASSERT_EQ(boxes_.shown().size(), 2U);
    for (const auto& box : boxes_.shown()) {
        EXPECT_EQ(box.buttons, ScriptedMessageBoxes::Buttons::Ok);
        EXPECT_NE(box.text.find(workbookPath().string()), std::string::npos) << box.text;
    }
    EXPECT_EQ(find<Label>("lblZC").caption(), "0");
    EXPECT_EQ(find<Label>("lblCode").caption(), "K");
    // The bar had been set to 12 and has to come back to 11, or it would disagree with the letter
    // K still shown.
    EXPECT_EQ(bar.value(), 11);
    EXPECT_EQ(entry(0).text(), "12");
    EXPECT_EQ(FileBytes(workbookPath()), before);

    // With working file calls the same arrow click succeeds, and the "12" kept in the field is
    // what gets stored.
    store->setFileCalls(SystemFileCalls());
    click(DataArrow::Next);
    EXPECT_EQ(find<Label>("lblZC").caption(), "1");
    EXPECT_EQ(storedCode("K", 0, 0), "12");
}

// The sheets "A" ... "J" as the independent reader finds them on disk.
std::vector<std::string> BuiltInSheets(const QJsonArray& sheets)
{
    // Each sheet is kept as its whole JSON text, so comparing two results reveals a change in any
    // value the reader reports, not just in the codes.
    std::vector<std::string> builtIn;
    for (const auto& sheet : sheets) {
        const QJsonObject found = sheet.toObject();
        if (found.value("name").toString() < QStringLiteral("K"))
            builtIn.push_back(QJsonDocument(found).toJson().toStdString());
    }
    return builtIn;
}

// One press of the bar's right arrow over a wrong entry: the error box opens inside the
// change, the mouse button is released only after the box has closed. Behind the box
// the arrow's auto-repeat must not step the bar on, nor run the change inside itself.
TEST_F(TableSelection, OnePressOnAnArrowIsOneStepAlsoWhenAnErrorBoxOpens)
{
    start();
    auto& bar = find<ScrollBar>("hscBereich");
    bar.setValue(11);
    const std::vector<std::string> builtInBefore = BuiltInSheets(storedSheets());
    typeInto(0, "ZZ");

    // Starts as true so that the check below also fails if no box ever opens and the handler never
    // runs.
    bool repeatingBehindTheBox = true;
    boxes_.setOnShow([&](const ScriptedMessageBoxes::Box&) {
        repeatingBehindTheBox = bar.isAutoRepeating();
        // What the repeat timer would do while the box waits for the user.
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    // Three pixels inside the right edge, at half height, is on the arrow and not on the track,
    // where a press would be a page step.
    const QPoint rightArrow(bar.width() - 3, bar.height() / 2);
    QTest::mousePress(&bar, Qt::LeftButton, {}, rightArrow);
    // The box has opened and closed within mousePress, so the handler has done its work; left in
    // place, it would step the bar again at any later box.
    boxes_.setOnShow({});
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, rightArrow);
    QCoreApplication::processEvents();

    EXPECT_FALSE(repeatingBehindTheBox) << "the box ends the arrow's auto-repeat";
    ASSERT_EQ(boxes_.shown().size(), 1U);
    EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
    // 11 plus one step: the two steps tried from inside the box must not count, otherwise the bar
    // would stand at 14.
    EXPECT_EQ(bar.value(), 12);
    EXPECT_EQ(find<Label>("lblCode").caption(), "L");
    EXPECT_EQ(entryTexts(), FixtureCodes(12, 0));
    for (int column = 0; column < 8; ++column)
        EXPECT_FALSE(entry(column).isLocked());

    const QJsonArray stored = storedSheets();
    EXPECT_EQ(CodeIn(stored, "K", 0, 0), "ZZ");
    EXPECT_EQ(CodeIn(stored, "L", 0, 0), FixtureCode(12, 0, 0));
    EXPECT_EQ(BuiltInSheets(stored), builtInBefore);
}

// The boxes of a built-in table are locked; should code change one all the same, the
// workbook refuses the write, the user is told, and the file stays as it was.
TEST_F(TableSelection, AWriteIntoABuiltInTableIsRefusedAndReported)
{
    start();
    const std::string before = FileBytes(workbookPath());
    // setText bypasses the lock that stops typing, which makes the record differ from the stored
    // one and so forces a write at the next arrow click.
    entry(0).setText("77"); // not typed: the box takes no typing
    click(DataArrow::Next);

    ASSERT_EQ(boxes_.shown().size(), 1U);
    EXPECT_EQ(boxes_.shown()[0].title, "Programmfehler");
    EXPECT_NE(boxes_.shown()[0].text.find("„A“"), std::string::npos) << boxes_.shown()[0].text;
    // The refused write also holds the window on its record, as a failed one does.
    EXPECT_EQ(find<Label>("lblZC").caption(), "0");
    EXPECT_EQ(FileBytes(workbookPath()), before);
}

} // namespace
} // namespace lum::test
