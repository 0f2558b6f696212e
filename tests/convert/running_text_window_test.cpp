// The window "Laufschrift" driven through its controls, on the fake clock.
#include "convert/running_text_window.hpp"

#include "convert/running_text_support.hpp"
#include "platform/check_box.hpp"
#include "platform/command_button.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/fake_clock.hpp"
#include "platform/forms.hpp"
#include "platform/label.hpp"
#include "platform/option_button.hpp"
#include "platform/scripted_message_boxes.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "tables/store_test_support.hpp"

#include <QCoreApplication>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// A window over a workbook of the test's, on a clock that moves only when told, with
// message boxes and the file dialog answered by the test.
class RunningTextWindow : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the windows go while the clock, the
    // message boxes and the workbook still exist. Sending the deferred deletions carries out
    // pending deleteLater() calls at once, without waiting for an event loop. The file chooser is
    // taken back because it holds a pointer to this fixture.
    ~RunningTextWindow() override
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LUMF6::setFileChooser(nullptr);
    }

    // The chooser reads answer_ when it is called, not when it is set, so a test may choose the
    // answer after opening the window. Each question is noted in asked_, whether it is answered or
    // cancelled. The window is prepared with workbook and table before it is shown, and the
    // pending events are then handled so that a test starts on a settled window.
    LUMF6& open(const std::filesystem::path& workbook, char table = 'A')
    {
        LUMF6::setFileChooser([this](const QString& title, const QString&, const std::filesystem::path& suggested) {
            asked_.push_back(title.toStdString() + " " + suggested.filename().string());
            return answer_;
        });
        LUMF6& window = Forms::get<LUMF6>();
        window.prepare({workbook.string(), table});
        window.show();
        QCoreApplication::processEvents();
        return window;
    }

    // Table K, one module, 100 ms a step: the text "AB" of the test workbook.
    LUMF6& openOnAB()
    {
        // Module count and text are the only settings made here; speed, blank column, motion and
        // colour stay as the window opens with them, and the tests build on that.
        LUMF6& window = open(workbook_.path(), 'K');
        window.hscModule->setValue(1);
        window.txtText->setText(QStringLiteral("AB"));
        return window;
    }

    void click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // The timer only wakes the window; whether a step is due is the clock's to say.
    void passTime(LUMF6& window, milliseconds time)
    {
        // The clock has to move first: the handler called next decides by the time it finds, and
        // would otherwise show the step one wake too late.
        clock_.advance(time);
        window.tmrLauf_Timer();
    }

    // Turns the lit dots back into bytes so that they can be compared with the codes. Row 0 is the
    // lowest bit: 0xA1 is 1010 0001 in binary, so rows 0, 5 and 7 are lit. The result is as long
    // as the view is wide, 8 columns for each module.
    static Bytes litColumns(const DotMatrixView& view)
    {
        Bytes columns(view.columns().size());
        for (std::size_t column = 0; column < columns.size(); ++column)
            for (int row = 0; row < 8; ++row)
                if (view.isLit(column, row))
                    columns[column] = static_cast<std::uint8_t>(columns[column] | (1u << row));
        return columns;
    }

    TextWorkbook workbook_;
    // Each fake is declared before the scoped object that is given it. Members are destroyed in
    // reverse order, so the scoped object goes first and does not outlive its fake.
    FakeClock clock_;
    ScopedClock scopedClock_{clock_};
    ScriptedMessageBoxes boxes_;
    ScopedMessageBoxes scopedBoxes_{boxes_};
    // Empty means that the user cancels the file dialog, which is how each test begins.
    std::optional<std::filesystem::path> answer_;
    // One entry for each file dialog, made of its title, a space and the suggested file name. An
    // empty list proves that nothing was asked.
    std::vector<std::string> asked_;
};

// "AB" with its blank column on one module, by columns: 17 columns and 8 blank ones.
const Bytes kStream = Columns(kA, Blank(1), kB, Blank(8));

// The eight columns one module shows at step `from`, wrapping at the end of the 25: Shown(3) is
// 0xA4 to 0xA8, a blank, 0xB1 and 0xB2; Shown(24) is the last blank and then 0xA1 to 0xA7.
Bytes Shown(std::size_t from)
{
    Bytes columns;
    for (std::size_t k = 0; k < 8; ++k)
        columns.push_back(kStream[(from + k) % kStream.size()]);
    return columns;
}

TEST_F(RunningTextWindow, RunsOnTheClockStepsByHandAndLoops)
{
    LUMF6& window = openOnAB();
    const DotMatrixView& preview = *window.picVorschau;
    EXPECT_EQ(litColumns(preview), Columns(kA));

    click(*window.cmdStart);
    ASSERT_TRUE(window.isRunning()) << "the run goes on after the click has returned";
    passTime(window, milliseconds(99));
    EXPECT_EQ(litColumns(preview), Shown(0)) << "not due yet";
    passTime(window, milliseconds(1));
    EXPECT_EQ(litColumns(preview), Shown(1));
    // Steps fall due at 100, 200, 300 and 400 ms after the start. This wake comes at 350 and has
    // to make two steps, those of 200 and 300. The next one is still due at 400, only 50 ms later,
    // and not 100 ms after the late wake.
    passTime(window, milliseconds(250)); // a late wake makes up for the step it missed
    EXPECT_EQ(litColumns(preview), Shown(3));
    passTime(window, milliseconds(50));
    EXPECT_EQ(litColumns(preview), Shown(4)) << "on time again";

    // The new speed holds for the step already being waited for: the last one was due at 400 ms,
    // the next comes 1000 ms later.
    window.hscGeschwindigkeit->setValue(1000);
    passTime(window, milliseconds(999));
    EXPECT_EQ(litColumns(preview), Shown(4));
    passTime(window, milliseconds(1));
    EXPECT_EQ(litColumns(preview), Shown(5));

    // The same button starts and stops, and a stop keeps the step that is showing.
    click(*window.cmdStart);
    EXPECT_FALSE(window.isRunning());
    passTime(window, milliseconds(5000));
    EXPECT_EQ(litColumns(preview), Shown(5)) << "stopped";

    click(*window.cmdVor);
    EXPECT_EQ(litColumns(preview), Shown(6));
    // From step 6 seven steps back lead through 0 to 24, the last of the 25.
    for (int step = 0; step < 7; ++step)
        click(*window.cmdZurueck);
    EXPECT_EQ(litColumns(preview), Shown(24)) << "back past the first step to the last";
    click(*window.cmdVor);
    EXPECT_EQ(litColumns(preview), Columns(kA)) << "and round to the first";
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(RunningTextWindow, ShowsTheChoicesAtOnce)
{
    LUMF6& window = openOnAB();
    const DotMatrixView& preview = *window.picVorschau;
    // Three modules show 24 columns, so the 17 of the text leave 7 dark. Without the blank column
    // the text has 16 and leaves 8.
    window.hscModule->setValue(3);
    EXPECT_EQ(litColumns(preview), Columns(kA, Blank(1), kB, Blank(7)));
    click(*window.chkLeerspalte);
    EXPECT_EQ(litColumns(preview), Columns(kA, kB, Blank(8)));
    // The scroll bar counts the tables from 1, so L is 12. The "B" that table L leaves dark still
    // takes its 8 columns, and it brings up no message, as the last check confirms.
    window.hscTabelle->setValue('L' - 'A' + 1);
    EXPECT_EQ(litColumns(preview), Columns(kOtherA, Blank(16))) << "L has no B";

    click((*window.optArt)(2)); // by characters
    // Without the gap one step is 8 columns wide. It moves the whole "A" out, and the dark "B" and
    // the blank columns of the stream fill the 24 shown.
    click(*window.cmdVor);
    EXPECT_EQ(litColumns(preview), Blank(24));
    click((*window.optFarbe)(1));
    EXPECT_EQ(preview.litColour(), QColor(0, 255, 0));
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(RunningTextWindow, RefusesCharactersTheCodePageLacksAndKeepsTheText)
{
    LUMF6& window = openOnAB();
    // The insertion would make "ABΩ". The window must put the former text back, and doing so must
    // not raise a second message.
    window.txtText->insert(QStringLiteral("Ω"));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "Laufschrift");
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("„Ω“ (U+03A9)"));
    EXPECT_EQ(window.txtText->text(), QStringLiteral("AB"));
    // The euro sign is U+20AC, well above 255, yet Windows-1252 has it. What counts is the code
    // page and not the size of the code point.
    window.txtText->insert(QStringLiteral("€"));
    EXPECT_EQ(window.txtText->text(), QStringLiteral("AB€"));
    EXPECT_EQ(boxes_.shown().size(), 1u);
}

// gnumeric-irregular.xls: table P has only 100 characters, so "z" (122) is missing.
TEST_F(RunningTextWindow, TellsOnceWhatStaysDarkAndExportsNothingAnEpromWouldRefuse)
{
    ScratchDir dir;
    LUMF6& window = open(CopyFixture(dir, "gnumeric-irregular.xls"));
    window.hscModule->setValue(2);
    window.txtText->setText(QStringLiteral("zz"));
    // P is table 16. The text was set while table A was chosen, so the single message comes from
    // the change of table and not from typing.
    window.hscTabelle->setValue('P' - 'A' + 1);
    EXPECT_EQ(litColumns(*window.picVorschau), Blank(16));
    const std::string missing = "Die Tabelle „P“ hat nur 100 Zeichen; Zeichen 122 (z) fehlt.";
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, ::testing::EndsWith("dunkel:\n" + missing));

    click(*window.cmdStart);
    click(*window.cmdVor);
    EXPECT_EQ(boxes_.shown().size(), 1u) << "told once";

    // A destination is ready, so a file would be written if the export got as far as asking. The
    // empty asked_ and the missing file show that it stops earlier.
    answer_ = dir / "text.gif";
    click(*window.cmdGif);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].title, "Fehler");
    EXPECT_EQ(boxes_.shown()[1].text, missing);
    EXPECT_TRUE(asked_.empty()) << "refused before asking where to";
    EXPECT_FALSE(std::filesystem::exists(dir / "text.gif"));
}

// A cell that holds no byte stays dark like any other that cannot be shown, and is named
// once with the others.
TEST_F(RunningTextWindow, NamesACellThatHoldsNoByteOnce)
{
    // The cell is saved before the window opens, because the window is given the path of the
    // workbook and not this store.
    workbook_.store().writeField("K", 'A', "03", "ZZ");
    workbook_.store().save();
    LUMF6& window = openOnAB();
    // "A" now stands in the text twice and the text has been set twice, yet the cell may be named
    // once. Starting, stopping and stepping must not repeat it either.
    window.txtText->setText(QStringLiteral("ABA"));
    click(*window.cmdStart);
    click(*window.cmdStart);
    click(*window.cmdVor);
    ASSERT_EQ(boxes_.shown().size(), 1u) << "told once";
    EXPECT_THAT(boxes_.shown()[0].text,
                ::testing::EndsWith("dunkel:\nTabelle „K“, Zeichen 65, Spalte „03“: Der Code „ZZ“ ist kein Byte und "
                                    "zählt als 00."));
    // Column "03" is index 3, so 0xA4 goes dark and the other seven columns stay. The change to
    // two modules also takes the window from step 1 back to the beginning; otherwise the first
    // column would be 0xA2.
    CharacterCode shown = kA;
    shown[3] = 0;
    window.hscModule->setValue(2);
    const Bytes lit = litColumns(*window.picVorschau);
    EXPECT_EQ(Bytes(lit.begin(), lit.begin() + 8), Bytes(shown.begin(), shown.end()));
}

TEST_F(RunningTextWindow, ExportsWhatThePreviewShowsWhereTheUserSays)
{
    LUMF6& window = openOnAB();
    ScratchDir out;
    click(*window.cmdBinaer);
    EXPECT_THAT(asked_, ::testing::ElementsAre("Spalten als Binärdatei speichern LUM-Laufschrift.bin"));
    EXPECT_TRUE(std::filesystem::is_empty(out.path())) << "cancelled";

    answer_ = out / "ab.bin";
    click(*window.cmdBinaer);
    // The file holds the whole stream of 25 bytes with its 8 trailing blanks, not just the 8
    // columns in view.
    EXPECT_EQ(FileBytes(out / "ab.bin"), kStream);
    EXPECT_EQ(window.lblMeldung->caption().toStdString(),
              "ab.bin gespeichert, " + std::to_string(kStream.size()) + " Bytes");

    // The name serves twice in the header: as it stands for the array and in capitals for the
    // length, AB_BAND_LENGTH.
    window.txtName->setText(QStringLiteral("ab_band"));
    click(*window.chkProgmem);
    answer_ = out / "ab.h";
    click(*window.cmdHeader);
    const Bytes header = FileBytes(out / "ab.h");
    EXPECT_THAT(std::string(header.begin(), header.end()),
                HasSubstr("static const uint8_t ab_band[AB_BAND_LENGTH] PROGMEM = {\n"
                          "    0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, /* 0 */\n"));

    answer_ = out / "ab.gif";
    click(*window.cmdGif);
    const Bytes gif = FileBytes(out / "ab.gif");
    // The size has to be asserted before the first six bytes are taken, as reading them from a
    // shorter file would run past its end.
    ASSERT_GE(gif.size(), 6u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
    EXPECT_THAT(window.lblMeldung->caption().toStdString(),
                ::testing::MatchesRegex("ab\\.gif gespeichert, " + std::to_string(window.runningText().stepCount())
                                        + " Bilder, [0-9,]+ (Bytes|kB)"));
    click(*window.chkLeerspalte);
    EXPECT_EQ(window.lblMeldung->caption(), QString()) << "a new text forgets the old export";

    // A C name cannot begin with a digit. This is the first message box of the test, so the
    // cancelled dialog and the three exports before it raised none.
    window.txtName->setText(QStringLiteral("2ab"));
    click(*window.cmdHeader);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("„2ab“ taugt nicht als Name"));
}

// The buttons name the limits; a GIF beyond them is refused before the user is asked
// where it goes.
TEST_F(RunningTextWindow, AnExportBeyondTheLimitsIsRefusedBeforeAnyQuestion)
{
    LUMF6& window = openOnAB();
    EXPECT_THAT(window.cmdGif->toolTip().toStdString(), HasSubstr("höchstens 5000 Bilder"));
    EXPECT_THAT(window.cmdPng->toolTip().toStdString(), HasSubstr("höchstens 65535 Pixel breit"));
    // 600 characters with their gaps are 600 * 9 - 1 = 5399 columns, and 8 blank ones make 5407
    // steps, more than the 5000 pictures allowed.
    window.txtText->setText(QString(600, QLatin1Char('A')));
    ScratchDir out;
    answer_ = out / "lang.gif";
    click(*window.cmdGif);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("Bilder; höchstens 5000 gehen."));
    EXPECT_TRUE(asked_.empty());
    EXPECT_FALSE(std::filesystem::exists(out / "lang.gif"));
}

} // namespace
} // namespace lum::test
