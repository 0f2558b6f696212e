/*
 * Runs the same tests over both help windows, LUMF3 and LUMF4, with a traits type supplying what
 * differs between them. Each test points the program directory at a scratch directory, writes the
 * help file there, opens the window through Forms and looks at the text box and the recorded
 * message boxes. A window reads its file when it is built, so a test that wants it read again must
 * close the window and let the deferred deletion run first.
 */
#include "shell/help_text_file.hpp"
#include "shell/info_windows.hpp"

#include "platform/command_button.hpp"
#include "platform/data_places_override.hpp"
#include "platform/forms.hpp"
#include "platform/layout_font.hpp"
#include "platform/multi_line_text_box.hpp"
#include "platform/scripted_message_boxes.hpp"
#include "support/test_paths.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace lum {
namespace {

// A closed window is deleted later, through the event queue. The tests run no event loop of their
// own, so they carry out the pending deletions here.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Binary mode keeps CR, LF and zero bytes exactly as given. A failed ASSERT leaves only this
// function, not the test that called it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// The paragraphs of the box, as the user sees them.
std::vector<std::string> Paragraphs(const MultiLineTextBox& box)
{
    std::vector<std::string> paragraphs;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        paragraphs.push_back(block.text().toStdString());
    return paragraphs;
}

// Declared without a body, so a window type added to the list without its own traits does not
// compile.
template <typename Window>
struct HelpWindowTraits;

template <>
struct HelpWindowTraits<LUMF3> {
    static constexpr const char* kFile = "LUM-HLP.txt";
    static constexpr const char* kCaption = "Hilfe zum Programm";
    // A pixel is 15 twips here: 6150 / 15 = 410.
    static constexpr int kClientHeight = 410; // 6150 twips
    static constexpr bool kCloseButton = false;
};

template <>
struct HelpWindowTraits<LUMF4> {
    static constexpr const char* kFile = "LUM-HWM.txt";
    static constexpr const char* kCaption = "Erläuterungen zum Hardwaremodul";
    static constexpr int kClientHeight = 411; // 6165 twips
    static constexpr bool kCloseButton = true;
};

// Each test has its own program directory and answers the message boxes itself.
template <typename Window>
class HelpWindow : public ::testing::Test {
protected:
    using Traits = HelpWindowTraits<Window>;

    // Runs before the members are destroyed, so the windows are gone while the scratch directory
    // and the scripted message boxes still exist.
    ~HelpWindow() override
    {
        Forms::unloadAll();
        RunDeferredDeletes();
    }

    std::filesystem::path file() const { return directory / Traits::kFile; }

    // Shows the window that Forms keeps for this type and builds it if there is none. A second
    // call while it is open returns the same window with its old text.
    Window& open()
    {
        Window& window = Forms::get<Window>();
        window.show();
        return window;
    }

    // The order of these members matters: the directory must exist before its path is set as the
    // program directory, and the boxes before they are put in place. Destruction goes the other
    // way round.
    test::ScratchDir directory;
    ScopedProgramDirectory scopedDirectory{directory.path().string()};
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxes scopedBoxes{boxes};
};

using HelpWindows = ::testing::Types<LUMF3, LUMF4>;
TYPED_TEST_SUITE(HelpWindow, HelpWindows);

TYPED_TEST(HelpWindow, FrameAndControlsAsLaidOut)
{
    TypeParam& window = this->open();
    EXPECT_EQ(window.windowTitle().toStdString(), TestFixture::Traits::kCaption);
    EXPECT_EQ(window.client().size(), QSize(462, TestFixture::Traits::kClientHeight));
    // Equal smallest and largest sizes fix the size of the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the layout does not follow a resize";
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), TestFixture::Traits::kCloseButton);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "shown in the task bar";

    const MultiLineTextBox& text = *window.txtHilfe;
    EXPECT_EQ(text.objectName().toStdString(), "txtHilfe");
    EXPECT_EQ(text.geometry(), QRect(0, 0, 463, 358));
    EXPECT_FALSE(text.isLocked());
    EXPECT_EQ(text.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text.font().family(), ScreenFontFamily(QStringLiteral("Arial")));
    EXPECT_EQ(text.font().pixelSize(), PointsToPixels(9.75));
    EXPECT_FALSE(text.font().bold());

    const CommandButton& close = *window.cmdSchließen;
    EXPECT_EQ(close.objectName(), QStringLiteral("cmdSchließen"));
    EXPECT_EQ(close.caption(), QStringLiteral("Schließen"));
    EXPECT_EQ(close.geometry(), QRect(182, 364, 106, 36));
    EXPECT_TRUE(close.font().bold());
    EXPECT_EQ(close.font().pixelSize(), PointsToPixels(9.75));
}

TYPED_TEST(HelpWindow, ShowsTheLinesOfItsFile)
{
    // A lone CR ends the second line, and the last line has no line end at all. The literal is
    // split so that the e is not taken as part of the escape.
    WriteFile(this->file(), "Erste Zeile\r\nGr\xF6\xDF"
                            "e \xC4rger\rmit\nLF\r\n\tEnde");
    TypeParam& window = this->open();
    EXPECT_TRUE(this->boxes.shown().empty());
    // Every line ends in a line break, the last one too; the lone LF stays in its line.
    const std::string mark(kControlCharacterMark);
    // The line break after the last line opens one more paragraph, hence the empty string at the
    // end.
    EXPECT_EQ(Paragraphs(*window.txtHilfe),
              (std::vector<std::string>{"Erste Zeile", "Größe Ärger", "mit" + mark + "LF", "\tEnde", ""}));
}

TYPED_TEST(HelpWindow, DeliveredTextOpens)
{
    // Takes the place of the scratch directory for this test, so the window reads the delivered
    // text and not a file written here.
    ScopedProgramDirectory delivered(test::BinDir().string());
    TypeParam& window = this->open();
    EXPECT_TRUE(this->boxes.shown().empty());
    const auto paragraphs = Paragraphs(*window.txtHilfe);
    ASSERT_GT(paragraphs.size(), 50U);
    EXPECT_EQ(paragraphs.front().find(kControlCharacterMark), std::string::npos);
    const QString text = window.txtHilfe->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Ü")) || text.contains(QStringLiteral("ä")));
    EXPECT_FALSE(text.contains(QString::fromStdString(std::string(kControlCharacterMark))));
}

TYPED_TEST(HelpWindow, UnreadableFileLeavesTheBoxEmptyAndNamesTheFile)
{
    enum class Setup { Missing, Directory, NoReadPermission };
    for (const Setup setup : {Setup::Missing, Setup::Directory, Setup::NoReadPermission}) {
        // Clears what the round before left behind. It is remove_all because that may be a
        // directory as well as a file.
        std::filesystem::remove_all(this->file());
        if (setup == Setup::Directory)
            std::filesystem::create_directory(this->file());
        if (setup == Setup::NoReadPermission) {
            if (geteuid() == 0)
                continue; // root reads everything
            WriteFile(this->file(), "geheim\r\n");
            std::filesystem::permissions(this->file(), std::filesystem::perms::none);
        }
        this->boxes.clear();
        // The box must report the fault while the window still opens. It has to be a new window
        // each round, since one still open would not try the file again.
        TypeParam& window = this->open();
        EXPECT_TRUE(window.txtHilfe->toPlainText().isEmpty());
        ASSERT_EQ(this->boxes.shown().size(), 1U);
        const auto& box = this->boxes.shown().front();
        EXPECT_EQ(box.title, TestFixture::Traits::kCaption);
        EXPECT_NE(box.text.find(this->file().string()), std::string::npos) << box.text;
        EXPECT_EQ(box.buttons, ScriptedMessageBoxes::Buttons::Ok);

        // The window stays usable and closes as usual.
        QTest::keyClicks(window.txtHilfe, QStringLiteral("Notiz"));
        EXPECT_EQ(window.txtHilfe->toPlainText(), QStringLiteral("Notiz"));
        QTest::mouseClick(window.cmdSchließen, Qt::LeftButton);
        EXPECT_FALSE(Forms::isLoaded<TypeParam>());
        // Finishes the deletion of the closed window before the next round changes the file and
        // opens another.
        RunDeferredDeletes();
    }
    std::filesystem::remove_all(this->file());
}

TYPED_TEST(HelpWindow, AnyBytesOpenWithoutCrash)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(8);
    std::string noise(3 * 1024 * 1024, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random() & 0xFF);
    const std::string longLine(1024 * 1024, 'x');
    // Two kinds of strain: 3 MiB of arbitrary bytes with line ends wherever they fall, and two
    // lines of 1 MiB each.
    for (const std::string& bytes : {noise, longLine + "\r\n" + longLine}) {
        WriteFile(this->file(), bytes);
        TypeParam& window = this->open();
        EXPECT_TRUE(this->boxes.shown().empty());
        // One paragraph more than there are lines, because the last line ends in a break too: the
        // two long lines give 3.
        EXPECT_EQ(window.txtHilfe->blockCount(), static_cast<int>(SplitHelpTextLines(bytes).size()) + 1);
        QTest::mouseClick(window.cmdSchließen, Qt::LeftButton);
        RunDeferredDeletes();
    }
}

TYPED_TEST(HelpWindow, OpenWindowIsNotReadAgainAndClosingBuildsItAnew)
{
    WriteFile(this->file(), "alt\r\n");
    // This pointer turns null when the window is deleted, so the test can later tell real deletion
    // from mere hiding.
    QPointer<TypeParam> window = &this->open();
    window->txtHilfe->appendPlainText(QStringLiteral("getippt"));
    window->moveToTwips(3000, 2000); // the user moves it away

    // The file changes while the window is open. The text must still begin with alt and keep what
    // was typed, which shows that the second opening did not read the file.
    WriteFile(this->file(), "neu\r\n");
    // The menu's second choice: the same window, put back in its place.
    TypeParam& again = this->open();
    again.moveToTwips(600, 930);
    EXPECT_EQ(&again, window.data());
    // 600 / 15 = 40 and 930 / 15 = 62.
    EXPECT_EQ(again.pos(), QPoint(40, 62));
    EXPECT_TRUE(again.txtHilfe->toPlainText().startsWith(QStringLiteral("alt\n")));
    EXPECT_TRUE(again.txtHilfe->toPlainText().contains(QStringLiteral("getippt")));

    QTest::mouseClick(again.cmdSchließen, Qt::LeftButton);
    // Forms has let go of the window as soon as it is closed, but the object itself goes only with
    // the deferred deletion that follows.
    EXPECT_FALSE(Forms::isLoaded<TypeParam>());
    RunDeferredDeletes();
    EXPECT_TRUE(window.isNull());

    // The next opening reads the file again; what was typed is gone, the file unchanged.
    TypeParam& reopened = this->open();
    EXPECT_EQ(Paragraphs(*reopened.txtHilfe), (std::vector<std::string>{"neu", ""}));
    // Typing goes into the box only; closing the window must not write it back to the file.
    EXPECT_EQ(ReadHelpTextFile(this->file().string()), "neu\r\n");
}

} // namespace
} // namespace lum
