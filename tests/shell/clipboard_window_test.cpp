// Copy and paste in the main window: the mask, the current character and ranges of
// characters as clipboard text.
#include "edit_window_support.hpp"

#include "common/colors.hpp"
#include "convert/character_copy_window.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/command_button.hpp"
#include "platform/qt_adapters.hpp"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using Clipboard = EditWindowTest;
using Codes = std::array<std::string, 8>;

// Eight rows from the top, eight dots each. PictureText(kArrow) is what the mask must show after a
// paste.
const DotPicture kArrow = {
    "...#....", "..###...", ".#####..", "#######.", "..###...", "..###...", "..###...", "........",
};
// The same arrow as bytes, one per column from the left, with the top row as 80 and the bottom row
// as 01. The third column is lit from the second row to the seventh: 40 + 20 + 10 + 08 + 04 + 02 =
// 7E.
const Codes kArrowCodes{"10", "30", "7E", "FE", "7E", "30", "10", "00"};
// The rows of kArrow joined with line feeds, as a copy writes them below its heading. It must
// change together with kArrow and kArrowCodes.
const std::string kArrowArt = "...#....\n..###...\n.#####..\n#######.\n..###...\n..###...\n..###...\n........\n";

// The mask while it has the focus, else the current character: both forms in one text.
TEST_F(Clipboard, ACopyHoldsThePictureAndTheEightBytes)
{
    LUM& lum = start();
    draw(kArrow);
    focusMask();
    EXPECT_EQ(menuText(lum.KOPI), "Kopieren: Maske\tStrg+C");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "# 10 30 7E FE 7E 30 10 00\n\n= 00 0 NUL\n" + kArrowArt + "\n");

    chooseTable(11);
    goToRecord(65);
    // Takes the focus off the mask, because Strg+C copies the mask for as long as the mask has the
    // focus. The menu text then names the current character instead.
    focusElsewhere();
    EXPECT_EQ(menuText(lum.KOPI), "Kopieren: Zeichen 65 (Tabelle K)\tStrg+C");
    press(Qt::Key_C, Qt::ControlModifier);
    // Table 11 is the one the window calls K. The heading of the copy gives the code in hex, then
    // in decimal, then the character: 41 65 A.
    const Codes k65 = FixtureCodes(11, 65);
    std::string bytes;
    for (const std::string& code : k65)
        bytes += (bytes.empty() ? "" : " ") + code;
    EXPECT_THAT(clipboard(), ::testing::StartsWith("# " + bytes + "\n\n= 41 65 A\n"));

    // The fields as they stand, typing included.
    typeInto(0, "FF");
    // Triggered from the menu, right after typing. Only the first byte differs from the stored
    // record; substr(3) skips its two digits and the blank behind them.
    lum.KOPI->trigger();
    EXPECT_THAT(clipboard(), ::testing::StartsWith("# FF " + bytes.substr(3) + "\n"));
}

TEST_F(Clipboard, EitherFormPastedIntoTheMaskFillsItAsOneStep)
{
    LUM& lum = start();
    // The forms differ in prefix, case, commas and line ends, and the last byte of the C form has
    // a single digit, 0x0, which counts as 00. A heading such as = 41 does not redirect the paste:
    // the picture still lands in the mask.
    const struct {
        const char* form;
        std::string text;
    } pastes[] = {
        {"eight bytes", "10 30 7E FE 7E 30 10 00"},
        {"typed by hand in C", "0x10, 0x30, 0x7e, 0xfe, 0x7e, 0x30, 0x10, 0x0\n"},
        {"text art", "= 41 A\n" + kArrowArt},
        {"a copy of the program's", "# 10 30 7E FE 7E 30 10 00\n\n= 00 0 NUL\n" + kArrowArt + "\n"},
    };
    focusMask();
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.form);
        // Each round starts from a full mask. A paste that did nothing would leave the FF codes
        // and fail, and the undo has a known state to go back to.
        QTest::mouseClick(&find<CommandButton>("cmdFüllen"), Qt::LeftButton);
        setClipboard(paste.text);
        focusMask();
        EXPECT_EQ(menuText(lum.EINF), "Einfügen: Maske\tStrg+V");
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(maskPicture(), PictureText(kArrow));
        EXPECT_EQ(maskCodes(), kArrowCodes);
        EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Einfügen\tStrg+Z");
        // A single undo must bring back all eight FF codes, so the paste is one step and not one
        // step for each column or dot.
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(maskCodes(), (Codes{"FF", "FF", "FF", "FF", "FF", "FF", "FF", "FF"}));
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Clipboard, AMalformedPasteIsRefusedAndChangesNothing)
{
    LUM& lum = start();
    // Lights one dot, so that the mask has something to lose and the history has a step named
    // Punkt. That name must still be the next undo after each refusal, which shows that a refused
    // paste records no step.
    clickSquare(0);
    const std::string before = litMask();
    // Each expected message says what was found: 3 bytes where 8 are needed, the first word that
    // is not a hex byte, or 1 picture line of 8.
    const struct {
        const char* text;
        const char* says;
    } refused[] = {
        {"10 30 7E", "enthält 3 statt 8 Hex-Bytes"},
        {"Pfeil nach oben", "„Pfeil“, das ist kein Hex-Byte"},
        {"= 41\n...#....\n", "endet nach 1 von 8 Bildzeilen"},
    };
    focusMask();
    for (const auto& paste : refused) {
        // The list of boxes grows over the rounds; emptied here, it must hold exactly one box for
        // this paste.
        boxes_.clear();
        setClipboard(paste.text);
        press(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(boxes_.shown().size(), 1u) << paste.text;
        EXPECT_EQ(boxes_.shown()[0].title, "Einfügen");
        EXPECT_THAT(boxes_.shown()[0].text, HasSubstr(paste.says));
        EXPECT_EQ(litMask(), before);
        EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Punkt\tStrg+Z");
    }
}

// A whole character fills all eight fields, as typed: stored and checked when the record
// is left. Other text goes into the one field as the field pastes it, and the entry
// check judges it as typing.
TEST_F(Clipboard, PastedIntoTheEntryFieldsItIsTypingForTheEntryCheck)
{
    LUM& lum = start();
    chooseTable(11);
    setClipboard("10 30 7E FE 7E 30 10 00");
    // The focus is in the sixth field, yet the paste must fill the record from the first field on,
    // because the text is a whole character.
    entry(5).setFocus();
    EXPECT_EQ(menuText(lum.EINF), "Einfügen: HEX-Eingabe\tStrg+V");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entryTexts(), kArrowCodes);
    EXPECT_EQ(litLeds(), LedsOf(kArrowCodes));
    // The fields and the LEDs already show the arrow while the workbook still holds the old code.
    // Only the move to the next record stores the eight codes and makes the undo step.
    EXPECT_EQ(storedCode("K", 0, 1), FixtureCode(11, 0, 1));
    click(DataArrow::Next);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(storedCodes(storedSheets(), "K", 0), kArrowCodes);
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Eingabe Zeichen 0 (Tabelle K)\tStrg+Z");

    setClipboard("3e");
    // Emptied first, so that the field holds just the pasted 3e. A single byte is no whole
    // character and leaves the other fields alone.
    typeInto(2, "");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entry(2).text(), "3e");
    click(DataArrow::Next);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
    EXPECT_EQ(entry(2).backColor(), ToQColor(QBColor::LightRed));
    // The entry check reports the lower-case text and colours the field, but it does not hold the
    // text back: record 1 is stored with 3e as it was entered.
    EXPECT_EQ(storedCode("K", 1, 2), "3e");
}

TEST_F(Clipboard, ABuiltInTableTakesNoPaste)
{
    LUM& lum = start();
    const QJsonArray original = storedSheets();
    setClipboard("10 30 7E FE 7E 30 10 00");
    entry(0).setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(lum.BEIN->isEnabled());
    // Calls the handler directly, past the disabled menu entry. With the key press before it that
    // makes two refusals, hence two boxes with the same reason.
    lum.editCommands().BEIN_Click(); // as if the entry had been enabled
    ASSERT_EQ(boxes_.shown().size(), 2u);
    for (const auto& box : boxes_.shown())
        EXPECT_THAT(box.text, HasSubstr("Die Tabelle „A“ ist eingebaut und schreibgeschützt"));
    EXPECT_EQ(entryTexts(), FixtureCodes(1, 0));
    // Leaving the record is what stores typed fields, so the workbook is compared only after this
    // move.
    click(DataArrow::Next);
    EXPECT_EQ(storedSheets(), original);
}

// Three characters of the built-in table A into K from character 100 on: one question,
// one save, one step; the records around them stay.
TEST_F(Clipboard, ARangeFromAnyTableGoesIntoAUserTableAfterAQuestion)
{
    LUM& lum = start();
    goToRecord(65);
    lum.BKOP->trigger();
    // Fetches the window that the menu entry has just opened. It starts with the current table and
    // character, so only the end of the range needs setting.
    auto& copy = Forms::get<CharacterCopyWindow>();
    EXPECT_EQ(copy.cboTabelle->currentText(), "A");
    EXPECT_EQ(copy.parts->first->value(), 65);
    copy.parts->last->setValue(67);
    QTest::mouseClick(copy.cmdKopieren, Qt::LeftButton);
    EXPECT_FALSE(Forms::isLoaded<CharacterCopyWindow>());
    EXPECT_THAT(clipboard(), ::testing::StartsWith("# Tabelle „A“, Zeichen 65 bis 67\n\n= 41 65 A\n"));

    chooseTable(11);
    goToRecord(100);
    const QJsonArray before = storedSheets();
    EXPECT_EQ(menuText(lum.BEIN), "Bereich einfügen ab Zeichen 100 (Tabelle K)");
    // The refusal comes first: with No the workbook must stay equal to before, so the later
    // changes can come only from the second try.
    boxes_.answerNo();
    lum.BEIN->trigger();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "Zeichen überschreiben");
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("Tabelle „K“: Zeichen 100 bis 102\n"));
    EXPECT_EQ(storedSheets(), before);

    boxes_.answerYes();
    lum.BEIN->trigger();
    const QJsonArray after = storedSheets();
    // Characters 65, 66 and 67 of A land in 100, 101 and 102 of K. The checks of 99 and 103 after
    // the loop catch a range that is shifted or one too long.
    for (int offset = 0; offset < 3; ++offset)
        EXPECT_EQ(storedCodes(after, "K", 100 + offset), FixtureCodes(1, 65 + offset)) << offset;
    EXPECT_EQ(storedCodes(after, "K", 99), FixtureCodes(11, 99));
    EXPECT_EQ(storedCodes(after, "K", 103), FixtureCodes(11, 103));
    EXPECT_EQ(entryTexts(), FixtureCodes(1, 65));
    EXPECT_EQ(menuText(lum.RUECK), "Rückgängig: Einfügen (Tabelle K)\tStrg+Z");

    focusElsewhere();
    // One undo takes back all three characters, and the entry fields follow to the old codes of
    // record 100.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(storedSheets(), before);
    EXPECT_EQ(entryTexts(), FixtureCodes(11, 100));
}

// A range that would run past character 255 is refused whole.
TEST_F(Clipboard, ARangeThatDoesNotFitIsRefused)
{
    LUM& lum = start();
    chooseTable(12);
    click(DataArrow::Last);
    const QJsonArray before = storedSheets();
    // Two pictures pasted at the last record, 255, would need 255 and 256. The first one would
    // fit, but it must not be stored either.
    setClipboard("= 41\n" + kArrowArt + "= 42\n" + kArrowArt);
    lum.BEIN->trigger();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("ab Zeichen 255 bis 256"));
    EXPECT_EQ(storedSheets(), before);
}

} // namespace
} // namespace lum::test
