// "Firmware für Module" opened from the main window's menu and from the running-text
// window, and writing its folder.
#include "convert/firmware_window.hpp"
#include "convert/running_text_window.hpp"
#include "platform/check_box.hpp"
#include "platform/command_button.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "support/main_window_fixture.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using FirmwareWindowTest = MainWindowTest;

TEST_F(FirmwareWindowTest, TheMenuProposesTheTimedRunOfThePanel)
{
    LUM& main = start();
    find<TextBox>("Text2(0)").setText(QStringLiteral("65"));
    find<TextBox>("Text2(1)").setText(QStringLiteral("70"));
    find<ScrollBar>("HScroll1").setValue(250);
    main.Code->actions().back()->trigger();
    FirmwareWindow& window = Forms::get<FirmwareWindow>();
    EXPECT_EQ(window.cboInhalt->currentData().toString(), "run");
    EXPECT_EQ(window.spnVon->value(), 65);
    EXPECT_EQ(window.spnBis->value(), 70);
    EXPECT_EQ(window.spnZeit->value(), 250);
    EXPECT_EQ(window.txtTabelle->text(), "A");
    EXPECT_TRUE(window.cmdSchreiben->isEnabled()) << window.lblStatus->text().toStdString();
}

TEST_F(FirmwareWindowTest, TheRunningTextWindowHandsOnItsSettings)
{
    LUM& main = start();
    main.Laufschrift->trigger();
    LUMF6& text = Forms::get<LUMF6>();
    text.txtText->setText(QStringLiteral("Hi"));
    text.hscModule->setValue(3);
    text.hscGeschwindigkeit->setValue(40);
    (*text.optArt)(2).setValue(true);
    text.chkLeerspalte->setValue(false);
    QTest::mouseClick(text.cmdFirmware, Qt::LeftButton);
    FirmwareWindow& window = Forms::get<FirmwareWindow>();
    EXPECT_EQ(window.cboInhalt->currentData().toString(), "text");
    EXPECT_EQ(window.txtText->text(), "Hi");
    EXPECT_EQ(window.spnModule->value(), 3);
    EXPECT_EQ(window.spnZeit->value(), 40);
    EXPECT_EQ(window.cboArt->currentData().toString(), "characters");
    EXPECT_FALSE(window.chkLeerspalte->isChecked());
}

TEST_F(FirmwareWindowTest, WritesTheFolderOrShowsWhyNot)
{
    LUM& main = start();
    main.Laufschrift->trigger();
    QTest::mouseClick(Forms::get<LUMF6>().cmdFirmware, Qt::LeftButton);
    FirmwareWindow& window = Forms::get<FirmwareWindow>();
    window.txtText->setText(QStringLiteral("AΩ"));
    EXPECT_FALSE(window.cmdSchreiben->isEnabled());
    EXPECT_THAT(window.lblStatus->text().toStdString(), HasSubstr("„Ω“ (U+03A9)"));

    window.txtText->setText(QStringLiteral("AB"));
    window.txtName->setText(QStringLiteral("band"));
    window.cboForm->setCurrentIndex(1);
    ASSERT_TRUE(window.cmdSchreiben->isEnabled()) << window.lblStatus->text().toStdString();
    ScratchDir dir;
    const auto previous = FirmwareWindow::folderChooser();
    FirmwareWindow::folderChooser() = [&](QWidget*, const QString&) {
        return QString::fromStdString(dir.path().string());
    };
    QTest::mouseClick(window.cmdSchreiben, Qt::LeftButton);
    FirmwareWindow::folderChooser() = previous;
    EXPECT_THAT(EntryNames(dir / "band"), ElementsAre("Makefile", "band_daten.h", "main.c"));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("main.c mit Makefile für 4 Module"));
}

} // namespace
} // namespace lum::test
