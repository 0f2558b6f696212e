// The windows of an installed program: delivered data in <prefix>/share/lum/, the
// user's files in the user's data directory.
#include "eprom/eprom_window.hpp"
#include "platform/command_button.hpp"
#include "platform/data_places_override.hpp"
#include "platform/forms.hpp"
#include "platform/label.hpp"
#include "platform/multi_line_text_box.hpp"
#include "platform/scripted_message_boxes.hpp"
#include "shell/info_windows.hpp"
#include "shell/main_window.hpp"
#include "support/test_paths.hpp"

#include <QCoreApplication>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lum {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Reads in binary mode so that two workbooks can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string FileText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class InstalledProgram : public ::testing::Test {
protected:
    // The member initialisers have run before this body, so the scoped message boxes and data
    // places are already in force while the installation is laid out on disk.
    InstalledProgram()
    {
        fs::create_directories(places.dataDirectory);
        // Only the home directory is made. The .local/share/lum below it is left out, so the first
        // start has to create it before it can copy the workbook there.
        fs::create_directories(scratch / "home");
        fs::copy_file(test::FixturesDir() / "workbooks" / "gnumeric-biff5.xls", places.deliveredWorkbook());
        // Installed data are read-only, for everyone but root.
        fs::permissions(places.deliveredWorkbook(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    // The windows are unloaded here, while the scoped places, the boxes and the scratch directory
    // still exist, because members are destroyed only after this body.
    ~InstalledProgram() override
    {
        Forms::unloadAll();
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletions, so they are delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The workbook is looked for during this call, so a test that wants a different installation
    // changes the files first.
    LUM& start()
    {
        LUM& window = Forms::get<LUM>();
        window.show();
        return window;
    }

    // The declaration order matters: places is built from scratch, and the two scoped members
    // below refer to boxes and places.
    test::ScratchDir scratch;
    const DataPlaces places{(scratch / "usr/bin/").string(), (scratch / "usr/share/lum/").string(),
                            (scratch / "home/.local/share/lum/").string()};
    ScriptedMessageBoxes boxes;

private:
    ScopedMessageBoxes scopedBoxes_{boxes};
    ScopedDataPlaces scopedPlaces_{places};
};

TEST_F(InstalledProgram, FirstStartWorksOnACopyInTheUsersDataDirectory)
{
    // Read before the start, so the last check can show that neither the start nor the EPROM
    // window changed the delivered file.
    const std::string delivered = FileText(places.deliveredWorkbook());
    LUM& lum = start();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    ASSERT_TRUE(lum.tableSelection().Data1Cursor.isOpen());
    EXPECT_EQ(lum.tableSelection().Data1Cursor.databaseName(), places.workbook());
    EXPECT_EQ(FileText(places.workbook()), delivered);

    // The EPROM window reads the same workbook and writes its image beside it.
    LUMF5& eprom = Forms::get<LUMF5>();
    eprom.show();
    EXPECT_EQ(eprom.datHEX.databaseName(), places.workbook());
    QTest::mouseClick(eprom.cmdCode, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(fs::file_size(places.image()), 8192U);
    EXPECT_FALSE(fs::exists(fs::path(places.dataDirectory) / "EPR-COD"));
    EXPECT_EQ(FileText(places.deliveredWorkbook()), delivered);
}

TEST_F(InstalledProgram, MissingDeliveredWorkbookIsToldAndTheWindowStaysInert)
{
    // The file is read-only, but on POSIX systems removing it needs write permission on the
    // directory only.
    fs::remove(places.deliveredWorkbook());
    LUM& lum = start();
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_THAT(boxes.shown()[0].text, HasSubstr(places.deliveredWorkbook()));
    EXPECT_THAT(boxes.shown()[0].text, HasSubstr("Installieren Sie LUM erneut"));
    EXPECT_TRUE(lum.isVisible());
    EXPECT_FALSE(lum.tableSelection().Data1Cursor.isOpen());
    EXPECT_FALSE(fs::exists(places.workbook()));
}

TEST_F(InstalledProgram, HelpTextsComeFromTheDataDirectory)
{
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the help window reads it.
    std::ofstream(fs::path(places.dataDirectory) / "LUM-HLP.txt", std::ios::binary) << "Geliefert\r\n";
    LUMF3& help = Forms::get<LUMF3>();
    help.show();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(help.txtHilfe->toPlainText().startsWith(QStringLiteral("Geliefert")));

    // No text was written for this window, so the one message box comes from it and must name the
    // data directory.
    LUMF4& hardware = Forms::get<LUMF4>();
    hardware.show();
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_THAT(boxes.shown()[0].text, HasSubstr("in das Verzeichnis „" + places.dataDirectory + "“"));
}

} // namespace
} // namespace lum
