// The import and export windows, opened from the main window's menu.
#include "convert/character_export_window.hpp"
#include "convert/character_import_window.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/scroll_bar.hpp"
#include "support/main_window_fixture.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QPushButton>

#include <fstream>

namespace lum::test {
namespace {

using TransferWindows = MainWindowTest;

const std::array<std::string, 8> kArrowCodes{"10", "30", "7E", "FE", "7E", "30", "10", "00"};

std::string ArrowArt(int character)
{
    char header[16];
    std::snprintf(header, sizeof header, "= %02X\n", character);
    return std::string(header) + "...#....\n..###...\n.#####..\n#######.\n"
                                 "..###...\n..###...\n..###...\n........\n";
}

// A file chooser that answers with a fixed path, for as long as the test runs.
class ChosenFile {
public:
    ChosenFile(FileChooser& chooser, QString path) : chooser_(chooser), previous_(chooser)
    {
        chooser_ = [path](QWidget*, const QString&, const QString&) { return path; };
    }
    ~ChosenFile() { chooser_ = previous_; }
    ChosenFile(const ChosenFile&) = delete;
    ChosenFile& operator=(const ChosenFile&) = delete;

private:
    FileChooser& chooser_;
    FileChooser previous_;
};

class ImportWindow : public TransferWindows {
protected:
    CharacterImportWindow& openOn(int table, int record)
    {
        LUM& main = start();
        main.hscBereich->setValue(table);
        for (int step = 0; step < record; ++step)
            click(DataArrow::Next);
        main.Import->trigger();
        return Forms::get<CharacterImportWindow>();
    }

    std::filesystem::path writeArt(const std::string& text)
    {
        const auto path = scratch_ / "zeichen.txt";
        std::ofstream(path.string()) << text;
        return path;
    }
};

// An arrow drawn as text art goes into the current record of table K: the question
// before codes are overwritten, one save, and the main window shows the new codes.
TEST_F(ImportWindow, ATextArtCharacterLandsInTheCurrentRecordAfterTheQuestion)
{
    CharacterImportWindow& window = openOn(11, 65);
    EXPECT_EQ(window.cboTabelle->currentText(), "K");
    {
        const ChosenFile chosen(OpenFileChooser(), QString::fromStdString(writeArt(ArrowArt(65)).string()));
        QTest::mouseClick(window.cmdDurchsuchen, Qt::LeftButton);
    }
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("Textbild (.txt)"));
    ASSERT_TRUE(window.cmdImportieren->isEnabled()) << window.parts->status->text().toStdString();
    EXPECT_TRUE(window.parts->preview->isLit(3, 7)) << "the arrow's tip in the preview";
    EXPECT_FALSE(window.parts->preview->isLit(3, 0));

    boxes_.answerYes();
    QTest::mouseClick(window.cmdImportieren, Qt::LeftButton);
    SettleEvents();

    ASSERT_EQ(boxes_.shown().size(), 1U);
    EXPECT_EQ(boxes_.shown()[0].title, "Zeichen überschreiben");
    EXPECT_NE(boxes_.shown()[0].text.find("Tabelle „K“: Zeichen 65"), std::string::npos);
    EXPECT_FALSE(Forms::isLoaded<CharacterImportWindow>());
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(storedCode("K", 65, column), kArrowCodes[static_cast<std::size_t>(column)]);
    EXPECT_EQ(storedCode("K", 64, 0), FixtureCode(11, 64, 0));
    EXPECT_EQ(entryTexts(), kArrowCodes);
    EXPECT_EQ(litLeds(), LedsOf(kArrowCodes));
}

TEST_F(ImportWindow, NoToTheQuestionWritesNothingAndKeepsTheWindow)
{
    CharacterImportWindow& window = openOn(11, 65);
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("Textbild (.txt)"));
    window.txtDatei->setText(QString::fromStdString(writeArt(ArrowArt(65)).string()));
    const auto before = storedSheets();
    boxes_.answerNo();
    QTest::mouseClick(window.cmdImportieren, Qt::LeftButton);
    EXPECT_EQ(boxes_.shown().size(), 1U);
    EXPECT_TRUE(Forms::isLoaded<CharacterImportWindow>());
    EXPECT_EQ(storedSheets(), before);
    EXPECT_EQ(entryTexts(), FixtureCodes(11, 65));
}

// Typed but not yet stored: the entry goes into the workbook before the import, so the
// import neither loses it nor is undone by it.
TEST_F(ImportWindow, ATypedEntryIsStoredBeforeTheImportOfAnotherCharacter)
{
    CharacterImportWindow& window = openOn(11, 65);
    typeInto(0, "5A");
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("Textbild (.txt)"));
    window.txtDatei->setText(QString::fromStdString(writeArt(ArrowArt(66)).string()));
    boxes_.answerYes();
    QTest::mouseClick(window.cmdImportieren, Qt::LeftButton);
    EXPECT_EQ(storedCode("K", 65, 0), "5A");
    EXPECT_EQ(storedCode("K", 66, 2), "7E");
    EXPECT_EQ(entry(0).text(), "5A");
}

// An import is one step of the main window's history: taken back in one save, and done
// again.
TEST_F(ImportWindow, AnImportIsAStepToTakeBack)
{
    CharacterImportWindow& window = openOn(11, 65);
    const auto before = storedSheets();
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("Textbild (.txt)"));
    window.txtDatei->setText(QString::fromStdString(writeArt(ArrowArt(65) + ArrowArt(70)).string()));
    boxes_.answerYes();
    QTest::mouseClick(window.cmdImportieren, Qt::LeftButton);
    SettleEvents();
    LUM& main = Forms::get<LUM>();
    EXPECT_EQ(main.RUECK->text().toStdString(), "&Rückgängig: Import (Tabelle K)\tStrg+Z");

    main.RUECK->trigger();
    EXPECT_EQ(storedSheets(), before);
    EXPECT_EQ(entryTexts(), FixtureCodes(11, 65));
    main.WIED->trigger();
    EXPECT_EQ(storedCode("K", 70, 3), "FE");
    EXPECT_EQ(entryTexts(), kArrowCodes);
}

TEST_F(ImportWindow, AFileThatDoesNotReadNamesTheProblemAndCannotBeImported)
{
    CharacterImportWindow& window = openOn(11, 0);
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("PNG-Bogen (16 x 16 Zeichen)"));
    window.txtDatei->setText(QString::fromStdString(writeArt(ArrowArt(1)).string()));
    EXPECT_FALSE(window.cmdImportieren->isEnabled());
    EXPECT_TRUE(window.parts->status->text().contains("kein PNG")) << window.parts->status->text().toStdString();
}

TEST_F(TransferWindows, TheExportWindowWritesTheTableItProposes)
{
    LUM& main = start();
    main.hscBereich->setValue(3);
    main.Export->trigger();
    CharacterExportWindow& window = Forms::get<CharacterExportWindow>();
    EXPECT_EQ(window.txtTabellen->text(), "C");
    window.parts->first->setValue(48);
    window.parts->last->setValue(49);
    window.txtName->setText("ziffern");
    const auto header = scratch_ / "ziffern.h";
    const ChosenFile chosen(SaveFileChooser(), QString::fromStdString(header.string()));
    QTest::mouseClick(window.cmdExportieren, Qt::LeftButton);
    SettleEvents();

    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_FALSE(Forms::isLoaded<CharacterExportWindow>());
    std::ifstream in(header);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("static const uint8_t ziffern[2][8] = {"), std::string::npos) << text;
    EXPECT_NE(text.find("0x" + FixtureCode(3, 49, 7)), std::string::npos);

    // A table list the program does not know: said at once, nothing can be exported.
    main.Export->trigger();
    CharacterExportWindow& again = Forms::get<CharacterExportWindow>();
    again.txtTabellen->setText("K1");
    EXPECT_FALSE(again.cmdExportieren->isEnabled());
    EXPECT_TRUE(again.parts->status->text().contains("kein Tabellenbuchstabe"));
}

TEST_F(TransferWindows, TheMenuEntriesFollowTheEpromEntry)
{
    LUM& main = start();
    const auto entries = main.Code->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0]->text(), "&Eprom 2764-27256");
    EXPECT_EQ(entries[1]->text(), "Zeichen &importieren …");
    EXPECT_EQ(entries[2]->text(), "Zeichen e&xportieren …");
    EXPECT_EQ(entries[3]->text(), "&Laufschrift …");
    EXPECT_EQ(entries[4]->text(), "&Firmware für Module …");
}

} // namespace
} // namespace lum::test
