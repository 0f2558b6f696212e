/*
 * Drives the main window to check what happens to typed codes when an arrow moves to another
 * record. The move checks the entries, colours them, reports a wrong one in a message box, shows
 * the typed codes on the panel and stores them, even the wrong ones. The tests observe this
 * through field colours, scripted boxes, the LEDs and an independent dump of the saved workbook.
 * Most select sheet "K" first, whose fixture codes FixtureCodes(11, record) predicts.
 */
#include "common/colors.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "support/main_window_fixture.hpp"
#include "tables/workbook_file.hpp"
#include "tables/workbook_store.hpp"

#include <functional>

namespace lum::test {
namespace {

using EntryCheckWindow = MainWindowTest;

// Yellow marks an accepted entry, light blue a wrong length and light red a wrong text.
const QColor kYellow = ToQColor(QBColor::Yellow);
const QColor kLightBlue = ToQColor(QBColor::LightBlue);
const QColor kLightRed = ToQColor(QBColor::LightRed);

// One text serves both kinds of error and names the colour of each, so the field's colour tells
// which it was.
const char* const kWrongCode = "Falscher Code in der letzten Eingabe\r\n"
                               "(Länge: -blau-   HEX-Wert: -rot-)";

// The real system calls, with a look at the window whenever the workbook is saved.
class WatchedSaving : public FileCalls {
public:
    explicit WatchedSaving(std::function<void()> onSave) : onSave_(std::move(onSave)) {}
    // Creating the temporary file is the step watched, so the callback sees the window before new
    // content is written.
    int makeTemporary(std::string& pathTemplate) const override
    {
        onSave_();
        return SystemFileCalls().makeTemporary(pathTemplate);
    }

private:
    std::function<void()> onSave_;
};

TEST_F(EntryCheckWindow, EachEntryIsMarkedAndReportedButStoredAsTyped)
{
    start();
    // Position 11 selects sheet "K", the eleventh letter.
    find<ScrollBar>("hscBereich").setValue(11);
    const struct {
        const char* text;
        QColor colour;
        // clang-format off
    } cases[] = {
        {"00", kYellow},  {"0G", kLightRed}, {"G0", kLightRed}, {"1G", kYellow},
        {"FF", kYellow},  {"ff", kLightRed}, {"F", kLightBlue}, {"0FF", kLightBlue},
        {"", kLightBlue}, {"abc", kLightRed}, {"7f", kLightRed}, {"7F", kYellow},
    };
    // clang-format on
    int record = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes_.clear();
        // Field 3 is typed into in each record. The click stores it and moves on, so case 0 lands
        // in record 0, "0G" in record 1 and so forth.
        typeInto(3, c.text);
        click(DataArrow::Next);

        EXPECT_EQ(entry(3).backColor(), c.colour);
        const bool wrong = c.colour != kYellow;
        ASSERT_EQ(boxes_.shown().size(), wrong ? 1U : 0U);
        if (wrong) {
            EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
            EXPECT_EQ(boxes_.shown()[0].text, kWrongCode);
            EXPECT_EQ(boxes_.shown()[0].buttons, ScriptedMessageBoxes::Buttons::Ok);
        }
        // The counter rises after a wrong entry too: the message does not hold the move back.
        ++record;
        EXPECT_EQ(find<Label>("lblZC").caption(), QString::number(record));
    }
    const QJsonArray stored = storedSheets();
    record = 0;
    for (const auto& c : cases)
        EXPECT_EQ(CodeIn(stored, "K", record++, 3), c.text);
}

TEST_F(EntryCheckWindow, TheCheckStopsAtTheFirstWrongEntry)
{
    start();
    find<ScrollBar>("hscBereich").setValue(11);
    typeInto(4, "F"); // field 5: wrong length
    click(DataArrow::Next);
    // The last check of this test needs this blue mark to be there already.
    ASSERT_EQ(entry(4).backColor(), kLightBlue);

    // Fields 2 and 5 wrong: only field 2 is marked and reported; field 5 keeps its blue,
    // and the panel still shows the record as it was before the move.
    typeInto(1, "G0");
    typeInto(4, "abc");
    const std::string before = litLeds();
    // Runs while the message box is up, which is before the panel would be redrawn.
    boxes_.setOnShow([&](const ScriptedMessageBoxes::Box&) { EXPECT_EQ(litLeds(), before); });
    boxes_.clear();
    click(DataArrow::Next);
    EXPECT_EQ(boxes_.shown().size(), 1U);
    EXPECT_EQ(entry(0).backColor(), kYellow);
    EXPECT_EQ(entry(1).backColor(), kLightRed);
    // "abc" would have turned this field light red, as in the test above, so the old blue proves
    // it was not checked.
    EXPECT_EQ(entry(4).backColor(), kLightBlue);
    EXPECT_EQ(find<Label>("lblZC").caption(), "2");
}

TEST_F(EntryCheckWindow, ThePanelShowsTheTypedCodesBeforeTheyAreStored)
{
    start();
    find<ScrollBar>("hscBereich").setValue(11);
    // FF lights a full column and 81 only its top and bottom dot, which gives a hollow square
    // unlike the fixture's own picture.
    const std::array<std::string, 8> frame{"FF", "81", "81", "81", "81", "81", "81", "FF"};
    for (int column = 0; column < 8; ++column)
        typeInto(column, QString::fromStdString(frame[static_cast<std::size_t>(column)]));
    EXPECT_EQ(litLeds(), LedsOf(FixtureCodes(11, 0))); // typing alone draws nothing

    std::string atSave;
    const WatchedSaving watched([&] { atSave = litLeds(); });
    // The test relies on this being the store the window saves through; otherwise the watcher
    // would see nothing and atSave would stay empty.
    const auto store = WorkbookStore::open(workbookPath().string());
    store->setFileCalls(watched);
    click(DataArrow::Next);
    // Put back before watched goes out of scope, as the store can outlive it.
    store->setFileCalls(SystemFileCalls());

    EXPECT_EQ(atSave, LedsOf(frame));
    // After the save the panel has moved on to the untouched record 1.
    EXPECT_EQ(litLeds(), LedsOf(FixtureCodes(11, 1)));
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(EntryCheckWindow, TheArrowsAtEitherEndStayAndWriteTheEdits)
{
    start();
    find<ScrollBar>("hscBereich").setValue(11);
    typeInto(0, "3C");
    // There is no record before 0, yet the click still saves the edit.
    click(DataArrow::Previous);
    EXPECT_EQ(find<Label>("lblZC").caption(), "0");
    EXPECT_EQ(storedCode("K", 0, 0), "3C");

    click(DataArrow::Last);
    EXPECT_EQ(find<Label>("lblZC").caption(), "255");
    EXPECT_EQ(find<Label>("lblZCHEX").caption(), "FF");
    typeInto(7, "C3");
    click(DataArrow::Next);
    EXPECT_EQ(find<Label>("lblZC").caption(), "255");
    EXPECT_EQ(storedCode("K", 255, 7), "C3");

    click(DataArrow::First);
    // Leaving the record and coming back shows the stored edit, not the fixture's code.
    EXPECT_EQ(entry(0).text(), "3C");
}

} // namespace
} // namespace lum::test
