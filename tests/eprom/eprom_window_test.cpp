// The EPROM window without a run: layout, type options, table selectors, activation and
// closing.
#include "eprom_window_fixture.hpp"

#include "platform/command_button.hpp"
#include "platform/data_control.hpp"
#include "platform/forms.hpp"
#include "platform/frame.hpp"
#include "platform/label.hpp"
#include "platform/line.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

#include <gmock/gmock.h>

namespace lum::test {
namespace {

// Green marks the banks the chosen EPROM type uses and red the others; yellow is the background of
// the number labels and the resting colour of the progress cells.
const QColor kRed{255, 0, 0};
const QColor kGreen{0, 255, 0};
const QColor kYellow{255, 255, 0};

// Fifteen twips make one pixel. Integer division drops any remainder, but the arguments used below
// are all multiples of 15: Twips(420, 315, 4950, 360) gives 28, 21, 330, 24.
QRect Twips(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

// The name is the Qt object name, with the index in brackets for a member of a control array; the
// rectangle is in pixels relative to the client area.
struct Placed {
    const char* name;
    QRect rect;
};

TEST_F(EpromWindowTest, ControlsStandWhereTheLayoutPutsThem)
{
    LUMF5& w = openWindow();
    EXPECT_EQ(w.windowTitle().toStdString(), "EPROM-Erstellung");
    EXPECT_EQ(w.client().size(), QSize(402, 440)); // 6030 x 6600 twips
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

    // For most control arrays the first and last members are listed, which pins the spacing as
    // well as the start. Text1 steps by 315 twips, or 21 pixels, but is 22 wide, so neighbours
    // overlap by one pixel; Shape1 does the same with a step of 7 and a width of 8.
    const std::vector<Placed> places{
        {"txtHexausgabe", Twips(420, 315, 4950, 360)},
        {"txtAdresse", Twips(420, 840, 2325, 330)},
        {"Text1(0)", Twips(2835, 840, 330, 330)},
        {"Text1(7)", Twips(2835 + 315 * 7, 840, 330, 330)},
        {"Label1(2)", Twips(420, 1680, 5055, 225)},
        {"lblBereich(0)", Twips(315, 2100, 420, 225)},
        {"lblBereich(15)", Twips(315 + 315 * 15, 2100, 420, 225)},
        {"lblTabelle(0)", Twips(420, 2415, 225, 225)},
        {"lblTabelle(15)", Twips(420 + 315 * 15, 2415, 225, 225)},
        {"scrBereich(0)", Twips(420, 2730, 225, 1485)},
        {"scrBereich(15)", Twips(420 + 315 * 15, 2730, 225, 1485)},
        {"Label1(1)", Twips(420, 4725, 2640, 225)},
        {"Shape1(0)", Twips(420, 5040, 120, 225)},
        {"Shape1(24)", Twips(420 + 105 * 24, 5040, 120, 225)},
        {"Label1(0)", Twips(420, 5355, 2640, 435)},
        {"cmdCode", Twips(945, 5880, 1590, 540)},
        {"fraEprom", Twips(3885, 4515, 1590, 1275)},
        {"optEprom(0)", Twips(3990, 4830, 1410, 225)},
        {"optEprom(1)", Twips(3990, 5145, 1410, 225)},
        {"optEprom(2)", Twips(3990, 5460, 1410, 225)},
        {"cmdSchließen", Twips(3885, 5880, 1590, 540)},
        {"datHEX", Twips(6195, 105, 1905, 435)},
    };
    for (const Placed& placed : places) {
        // The names are UTF-8 in this source, which matters for the ß in cmdSchließen.
        auto* control = w.client().findChild<QWidget*>(QString::fromUtf8(placed.name));
        // A missing control has to end the test here, because the next checks dereference the
        // pointer.
        ASSERT_NE(control, nullptr) << placed.name;
        EXPECT_EQ(control->geometry(), placed.rect) << placed.name;
        // findChild also searches deeper levels, so the parent is checked separately. It shows
        // that the option buttons are siblings of fraEprom, not its children, and that every
        // rectangle shares one origin.
        EXPECT_EQ(control->parentWidget(), &w.client()) << placed.name;
    }
    // datHEX lies wholly beyond the right edge.
    EXPECT_GE(w.datHEXControl->x(), w.client().width());
}

TEST_F(EpromWindowTest, CaptionsFontsAndColoursAtDesign)
{
    LUMF5& w = openWindow();
    EXPECT_EQ(textOf("txtHexausgabe"), "Adreßbereich");
    EXPECT_EQ(textOf("txtAdresse"), "");
    EXPECT_EQ((*w.Label1)(0).caption().toStdString(), "Code erzeugen und speichern     (Abbruch mit ESC)");
    EXPECT_EQ((*w.Label1)(1).caption().toStdString(), "Datenumcodierung");
    EXPECT_EQ((*w.Label1)(2).caption().toStdString(), "Bereichswahl für den Eprom-Code");
    EXPECT_EQ(w.cmdCode->caption().toStdString(), "Start");
    EXPECT_EQ(w.cmdSchließen->caption().toStdString(), "Schließen");
    EXPECT_EQ(w.fraEprom->caption().toStdString(), "Epromtyp");
    EXPECT_EQ((*w.optEprom)(0).text().toStdString(), "  8 k (2764)");
    EXPECT_EQ((*w.optEprom)(1).text().toStdString(), "16 k (27128)");
    EXPECT_EQ((*w.optEprom)(2).text().toStdString(), "32 k (27256)");
    EXPECT_EQ(w.datHEXControl->caption().toStdString(), "HEX");

    struct FontCase {
        QWidget* control;
        const char* family;
        // pixelSize() returns -1 for a font set in points, so these checks also require sizes
        // given in pixels.
        int pixels;
        bool bold;
    };
    for (const FontCase& c : std::vector<FontCase>{
             {w.txtHexausgabe, "Liberation Sans", 13, false},
             {&(*w.Text1)(3), "Liberation Sans", 11, false},
             {&(*w.Label1)(2), "Liberation Sans", 12, true},
             {&(*w.Label1)(1), "Liberation Sans", 12, true},
             {&(*w.Label1)(0), "Liberation Sans", 12, false},
             {&(*w.lblBereich)(4), "Liberation Mono", 11, false},
             {w.cmdCode, "Liberation Sans", 13, true},
             {w.cmdSchließen, "Liberation Sans", 13, true},
             {w.fraEprom, "Liberation Sans", 13, true},
         }) {
        const QString name = c.control->objectName();
        EXPECT_EQ(c.control->font().family().toStdString(), c.family) << name.toStdString();
        EXPECT_EQ(c.control->font().pixelSize(), c.pixels) << name.toStdString();
        EXPECT_EQ(c.control->font().bold(), c.bold) << name.toStdString();
    }

    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ((*w.lblBereich)(i).caption(), QString::asprintf("%02d", i));
        EXPECT_EQ((*w.lblBereich)(i).backColor(), kYellow);
        EXPECT_EQ((*w.lblTabelle)(i).caption().toStdString(), "A");
        // Type 0 is preselected and uses four banks, so banks 0 to 3 are green and 4 to 15 red.
        EXPECT_EQ(markOf(i), i < 4 ? kGreen : kRed) << "bank " << i;
        // A fresh bar stands at 0 in the range 0 to 32767 although its label already reads "A".
        // The working range of 1 to 26 arrives with the first change of a bar.
        EXPECT_EQ((*w.scrBereich)(i).value(), 0);
        EXPECT_EQ((*w.scrBereich)(i).max(), 32767);
    }
    for (int cell = 0; cell < 25; ++cell) {
        EXPECT_EQ(cellOf(cell), kYellow);
        EXPECT_EQ((*w.Shape1)(cell).fillStyle(), FillStyle::Solid);
    }
    for (TextBox* box : {w.txtHexausgabe, w.txtAdresse, &(*w.Text1)(0), &(*w.Text1)(7)})
        EXPECT_TRUE(box->isLocked()) << box->objectName().toStdString();
    EXPECT_TRUE((*w.optEprom)(0).value());
    EXPECT_EQ(w.bankCount(), 4);
}

TEST_F(EpromWindowTest, FrameLinesAreBlueRectangles)
{
    LUMF5& w = openWindow();
    // Pins the number of lines, so that the loop below can't pass on an empty or incomplete list.
    ASSERT_EQ(w.frameLines.size(), 13u);
    for (const Line* line : w.frameLines) {
        EXPECT_EQ(line->borderColor(), QColor(0, 0, 255)) << line->objectName().toStdString();
        EXPECT_EQ(line->borderWidth(), line->objectName() == "Line1(2)" ? 2 : 3) << line->objectName().toStdString();
    }
    // The middle rectangle spans 315 ... 5460 across and 1575 ... 4305 down.
    const Line* right = w.client().findChild<Line*>(QStringLiteral("Line2(0)"));
    ASSERT_NE(right, nullptr);
    // 5460 / 15 = 364 is the right edge, and 1575 / 15 = 105 and 4305 / 15 = 287 are its ends, so
    // the two points test that the line reaches both corners.
    EXPECT_TRUE(right->geometry().contains(QPoint(364, 105)));
    EXPECT_TRUE(right->geometry().contains(QPoint(364, 287)));
}

TEST_F(EpromWindowTest, BoundBoxesShowTheFirstRecordOfTableA)
{
    LUMF5& w = openWindow();
    EXPECT_TRUE(w.datHEX.isOpen());
    EXPECT_EQ(w.datHEX.recordSource(), "A$");
    EXPECT_EQ(w.datHEX.databaseName(), workbook().string());
    // The codes of the first record rise by 0x1F from field to field: 0D + 1F = 2C, 2C + 1F = 4B,
    // up to E6. A swapped or shifted column therefore shows up as a wrong value.
    const std::vector<std::string> expected{"0D", "2C", "4B", "6A", "89", "A8", "C7", "E6"};
    for (int field = 0; field < 8; ++field)
        EXPECT_EQ((*w.Text1)(field).text().toStdString(), expected[static_cast<std::size_t>(field)]);
}

TEST_F(EpromWindowTest, TypeOptionsMarkTheirBanksAndSetTheCount)
{
    openWindow();
    struct Case {
        int k;
        int count;
    };
    // The order makes the count grow from 4 to 8 and 16, shrink to 4 and grow again. The step from
    // 16 to 4 matters most, since banks 4 to 15 must turn red again.
    for (const Case c : {Case{1, 8}, Case{2, 16}, Case{0, 4}, Case{2, 16}}) {
        chooseType(c.k);
        EXPECT_EQ(window().bankCount(), c.count);
        for (int bank = 0; bank < 16; ++bank)
            EXPECT_EQ(markOf(bank), bank < c.count ? kGreen : kRed) << "type " << c.k << " bank " << bank;
    }
}

// Clicks on a bar's lower arrow or in its trough below the thumb, as the user would.
void ClickBar(ScrollBar& bar, QStyle::SubControl part)
{
    // The option is filled by hand because QScrollBar::initStyleOption is protected. Range,
    // position and page step must match the bar, or the style would compute the thumb and trough
    // in the wrong place.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    const QRect area = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
    // checks then run without the click.
    ASSERT_TRUE(area.isValid());
    // In the lower trough the click lands one pixel above its bottom row, as far from the thumb as
    // practical; the other parts are hit in the middle.
    const QPoint at =
        part == QStyle::SC_ScrollBarAddPage ? area.bottomLeft() + QPoint(area.width() / 2, -1) : area.center();
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, at);
}

// Joins the sixteen table captions in bank order, so one string comparison covers the changed bank
// and the untouched ones.
std::string Letters(LUMF5& w)
{
    std::string letters;
    for (const Label& label : *w.lblTabelle)
        letters += label.caption().toStdString();
    return letters;
}

TEST_F(EpromWindowTest, FirstArrowClickOnAFreshSelectorKeepsA)
{
    LUMF5& w = openWindow();
    ScrollBar& bar = (*w.scrBereich)(3);
    // The click moves the bar from 0 to 1, and 1 stands for "A", so the letter doesn't change yet.
    ClickBar(bar, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(Letters(w), "AAAAAAAAAAAAAAAA");
    // Every bar now has the working range, untouched ones at its top.
    for (const ScrollBar& other : *w.scrBereich) {
        EXPECT_EQ(other.min(), 1);
        EXPECT_EQ(other.max(), 26);
        EXPECT_EQ(other.largeChange(), 5);
        EXPECT_EQ(other.smallChange(), 1);
        EXPECT_EQ(other.value(), 1);
    }
    // The second click goes from 1 to 2, which is "B", and it alters bank 3 alone.
    ClickBar(bar, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(Letters(w), "AAABAAAAAAAAAAAA");
}

TEST_F(EpromWindowTest, TroughMovesByFiveAndStopsAtAAndZ)
{
    LUMF5& w = openWindow();
    ScrollBar& bar = (*w.scrBereich)(0);
    // Leaving 0 puts the bar into its working range first, so the page click below moves by 5: 1 +
    // 5 = 6, the letter "F".
    bar.setValue(1);
    ClickBar(bar, QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ((*w.lblTabelle)(0).caption().toStdString(), "F");
    // 24 + 5 = 29 passes the maximum and is held at 26, "Z".
    bar.setValue(24);
    ClickBar(bar, QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ((*w.lblTabelle)(0).caption().toStdString(), "Z");
    // 3 - 5 = -2 falls below the minimum and is held at 1, "A".
    bar.setValue(3);
    ClickBar(bar, QStyle::SC_ScrollBarSubPage);
    EXPECT_EQ((*w.lblTabelle)(0).caption().toStdString(), "A");
}

TEST_F(EpromWindowTest, AThumbDraggedFarOnAFreshBarEndsAtZ)
{
    LUMF5& w = openWindow();
    (*w.scrBereich)(5).setValue(20000); // where a drag of the fresh thumb may drop it
    // 20000 is valid in the fresh range up to 32767, so the bar accepts it, and the switch to the
    // working range then pulls it back to 26.
    EXPECT_EQ((*w.scrBereich)(5).value(), 26);
    EXPECT_EQ(Letters(w), "AAAAAZAAAAAAAAAA");
}

TEST_F(EpromWindowTest, ChangingTheTypeKeepsTheLetters)
{
    LUMF5& w = openWindow();
    // All sixteen banks get different letters, so a letter lost or moved by the type change is
    // visible, even in banks that type 0 doesn't use.
    chooseTables("ABCDEFGHIJKLMNOP");
    chooseType(2);
    chooseType(0);
    EXPECT_EQ(Letters(w), "ABCDEFGHIJKLMNOP");
}

TEST_F(EpromWindowTest, ActivationRewritesTheAddressTexts)
{
    LUMF5& w = openWindow();
    // No run takes place here, so both boxes are given texts by hand that activation has to
    // replace.
    w.txtHexausgabe->setText(QStringLiteral("  Adreßbereich:  0 -  2047   ( 0 - 7FF HEX )"));
    w.txtAdresse->setText(QStringLiteral(" 8     ( 8 HEX)"));
    ActivateAnotherWindowAndComeBack(w);
    EXPECT_EQ(textOf("txtHexausgabe"), "Adreßbereich");
    EXPECT_EQ(textOf("txtAdresse"), "");
}

TEST_F(EpromWindowTest, SchliessenUnloadsAndTheNextOpeningStartsFresh)
{
    openWindow();
    chooseType(2);
    chooseTables("QRS");
    click(*window().cmdSchließen);
    // The form counts as unloaded as soon as the click returns, before any deferred deletion is
    // carried out.
    EXPECT_FALSE(Forms::isLoaded<LUMF5>());
    // Objects released with deleteLater wait for an event loop, which the test doesn't run.
    // Delivering the pending deletions here removes the old window before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    LUMF5& again = openWindow();
    EXPECT_TRUE((*again.optEprom)(0).value());
    EXPECT_EQ(again.bankCount(), 4);
    EXPECT_EQ(Letters(again), "AAAAAAAAAAAAAAAA");
}

TEST_F(EpromWindowTest, AWorkbookThatCannotBeOpenedIsReported)
{
    // copy_file throws if the target exists, so no workbook may have been placed there before this
    // point.
    std::filesystem::copy_file(FixturesDir() / "workbooks" / "broken" / "not-ole.xls", workbook());
    // The paths have to be set before Forms::get, since the window opens the workbook while it is
    // being loaded.
    LUMF5::setFiles(EpromWindowFiles{workbook(), imageDirectory_});
    LUMF5& w = Forms::get<LUMF5>();
    EXPECT_FALSE(w.datHEX.isOpen());
    // Exactly one box is required, and stopping here keeps the index 0 below valid.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, ::testing::HasSubstr("LUM-COD"));
    // The form is still returned when its workbook fails to open, so the test unloads it itself.
    Forms::unload<LUMF5>();
}

} // namespace
} // namespace lum::test
