// Every caption of every window fits its box in the fonts the screen gives: nothing is
// cut off or wraps out of sight. The suite runs at 100 % and again at 200 % scale.
#include "common/hex_text.hpp"
#include "convert/running_text_window.hpp"
#include "eprom/eprom_window.hpp"
#include "platform/check_box.hpp"
#include "platform/command_button.hpp"
#include "platform/frame.hpp"
#include "platform/label.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "shell/info_windows.hpp"
#include "shell/splash_window.hpp"
#include "support/main_window_fixture.hpp"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lum::test {
namespace {

std::string Describe(const QWidget& control, const QString& text, int needed, int room)
{
    return control.objectName().toStdString() + " „" + text.toStdString() + "“ needs " + std::to_string(needed)
           + " px, has " + std::to_string(room);
}

// What a line of text covers: its advance, or its ink where a glyph reaches past it.
int WidthOf(const QFontMetrics& metrics, const QString& line)
{
    const QRect ink = metrics.tightBoundingRect(line);
    return std::max(metrics.horizontalAdvance(line), ink.right() + 1);
}

// A word-wrapped label: every word fits the box's width (a word is never broken), and
// the wrapped lines fit its height down to the ink of the last one.
void CheckLabel(const Label& label, std::vector<std::string>& clipped)
{
    const QString caption = label.caption();
    if (caption.trimmed().isEmpty())
        return;
    const QFontMetrics metrics = label.fontMetrics();
    const QRect room = label.contentsRect();
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int needed = WidthOf(metrics, word);
        if (needed > room.width())
            clipped.push_back(Describe(label, word, needed, room.width()));
    }
    const int wrapped = metrics.boundingRect(room, Qt::TextWordWrap, caption).height();
    const int lines = std::max(1, (wrapped + metrics.lineSpacing() / 2) / metrics.lineSpacing());
    const int inkBelowBaseline = std::max(0, metrics.tightBoundingRect(caption).bottom() + 1);
    const int needed = (lines - 1) * metrics.lineSpacing() + metrics.ascent() + inkBelowBaseline;
    if (needed > room.height())
        clipped.push_back(Describe(label, caption, needed, room.height()) + " (height)");
}

// The text beside an option's circle, or inside a button's frame.
void CheckButton(const QAbstractButton& button, QStyle::SubElement contents, std::vector<std::string>& clipped)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const QString shown = QString(button.text()).remove(QLatin1Char('&'));
    const int needed = WidthOf(button.fontMetrics(), shown);
    if (needed > room.width())
        clipped.push_back(Describe(button, shown, needed, room.width()));
    if (button.fontMetrics().height() > button.height())
        clipped.push_back(Describe(button, shown, button.fontMetrics().height(), button.height()) + " (height)");
}

void CheckFrame(const Frame& frame, std::vector<std::string>& clipped)
{
    const int needed = WidthOf(frame.fontMetrics(), frame.caption());
    // The title is indented from the frame's left edge and keeps clear of its right.
    const int room = frame.width() - 2 * frame.fontMetrics().averageCharWidth();
    if (needed > room)
        clipped.push_back(Describe(frame, frame.caption(), needed, room));
}

// A text box shows its whole text within its margins (a line edit keeps 2 px each side).
void CheckTextBox(const TextBox& box, std::vector<std::string>& clipped)
{
    const int needed = WidthOf(box.fontMetrics(), box.text());
    const int room = box.contentsRect().width() - 2 * 2;
    if (needed > room)
        clipped.push_back(Describe(box, box.text(), needed, room));
}

std::vector<std::string> ClippedTexts(const QWidget& window)
{
    std::vector<std::string> clipped;
    for (const Label* label : window.findChildren<Label*>())
        CheckLabel(*label, clipped);
    for (const OptionButton* option : window.findChildren<OptionButton*>())
        CheckButton(*option, QStyle::SE_RadioButtonContents, clipped);
    for (const CheckBox* box : window.findChildren<CheckBox*>())
        CheckButton(*box, QStyle::SE_CheckBoxContents, clipped);
    for (const CommandButton* button : window.findChildren<CommandButton*>())
        CheckButton(*button, QStyle::SE_PushButtonContents, clipped);
    for (const Frame* frame : window.findChildren<Frame*>())
        CheckFrame(*frame, clipped);
    for (const TextBox* box : window.findChildren<TextBox*>())
        CheckTextBox(*box, clipped);
    return clipped;
}

using TextFit = MainWindowTest;

TEST_F(TextFit, MainWindowWithEveryCatalogueEntry)
{
    LUM& window = start();
    EXPECT_THAT(ClippedTexts(window), ::testing::IsEmpty());
    // The longest texts the table selection writes.
    find<ScrollBar>("hscBereich").setValue(26);
    EXPECT_THAT(ClippedTexts(window), ::testing::IsEmpty());
    find<ScrollBar>("hscBereich").setValue(3);
    EXPECT_THAT(ClippedTexts(window), ::testing::IsEmpty());
    find<Label>("Label4(1)").setCaption(QStringLiteral("Bitte warten"));
    EXPECT_THAT(ClippedTexts(window), ::testing::IsEmpty());

    // Every code the column labels and the entry fields of a user table can show.
    find<ScrollBar>("hscBereich").setValue(26);
    std::vector<std::string> clipped;
    for (int code = 0; code < 256; ++code) {
        const QString text = QString::fromStdString(HexByteText(static_cast<std::uint8_t>(code)));
        Label& stored = find<Label>("lblSP(5)");
        Label& mask = find<Label>("lblANW(5)");
        TextBox& entered = find<TextBox>("Text1(9)");
        stored.setCaption(text);
        mask.setCaption(text);
        entered.setText(text);
        CheckLabel(stored, clipped);
        CheckLabel(mask, clipped);
        CheckTextBox(entered, clipped);
    }
    EXPECT_THAT(clipped, ::testing::IsEmpty());
}

TEST_F(TextFit, InformationWindows)
{
    start();
    EXPECT_THAT(ClippedTexts(Forms::get<LUMF2>()), ::testing::IsEmpty());
    EXPECT_THAT(ClippedTexts(Forms::get<LUMF3>()), ::testing::IsEmpty());
    EXPECT_THAT(ClippedTexts(Forms::get<LUMF4>()), ::testing::IsEmpty());
}

TEST_F(TextFit, EpromWindowWithTheLongestAddressTexts)
{
    start();
    LUMF5& window = Forms::get<LUMF5>();
    EXPECT_THAT(ClippedTexts(window), ::testing::IsEmpty());
    // Bank 15, record 255: the widest texts a run shows.
    window.txtHexausgabe->setText(QStringLiteral("  Adreßbereich:  30720 -  32767   ( 7800 - 7FFF HEX )"));
    window.txtAdresse->setText(QStringLiteral(" 32760     ( 7FF8 HEX)"));
    EXPECT_THAT(ClippedTexts(window), ::testing::IsEmpty());
}

TEST_F(TextFit, RunningTextWindowWithItsWidestTexts)
{
    start();
    LUMF6& window = Forms::get<LUMF6>();
    window.hscGeschwindigkeit->setValue(5000);
    window.hscPunkt->setValue(24);
    window.hscTabelle->setValue(23); // W
    window.hscModule->setValue(16);
    window.lblSchritt->setCaption(QStringLiteral("Schritt 100000 von 100000"));
    EXPECT_THAT(ClippedTexts(window), ::testing::IsEmpty());
}

TEST_F(TextFit, SplashWindowOnceItsCaptionsAreSet)
{
    putWorkbook(kRegularWorkbook);
    frmStartBild& splash = Forms::get<frmStartBild>();
    splash.lblBauGru->setCaption(QStringLiteral("Punktmatrixanzeige"));
    splash.lblKurFor->setCaption(QStringLiteral("LUM"));
    splash.lblVerNum->setCaption(QStringLiteral("V 2.0"));
    splash.lblDatIni->setCaption(QStringLiteral("Ladevorgang"));
    EXPECT_THAT(ClippedTexts(splash), ::testing::IsEmpty());
}

} // namespace
} // namespace lum::test
