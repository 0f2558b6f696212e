// The import and export windows, opened from the main window's menu.
#include "convert/character_copy_window.hpp"
#include "convert/character_export_window.hpp"
#include "convert/character_import_window.hpp"
#include "convert/psf_font.hpp"
#include "convert/transfer_form_parts.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/scroll_bar.hpp"
#include "support/main_window_fixture.hpp"
#include "tables/workbook_store.hpp"

#include <gmock/gmock.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <fstream>

namespace lum::test {
namespace {

using TransferWindows = MainWindowTest;

const std::array<std::string, 8> kArrowCodes{"10", "30", "7E", "FE", "7E", "30", "10", "00"};

// One text art block with the arrow under the given character code; blocks can be strung together
// to make a file of several characters. The header needs two capital hex digits, hence %02X: 65
// gives "= 41".
std::string ArrowArt(int character)
{
    char header[16];
    std::snprintf(header, sizeof header, "= %02X\n", character);
    return std::string(header)
           + "...#....\n..###...\n.#####..\n#######.\n"
             "..###...\n..###...\n..###...\n........\n";
}

// A file chooser that answers with a fixed path, for as long as the test runs.
class ChosenFile {
public:
    // previous_ copies the chooser before the body replaces it, which is what the destructor later
    // puts back. The path is captured by value, so the answer does not depend on the caller's
    // string.
    ChosenFile(FileChooser& chooser, QString path) : chooser_(chooser), previous_(chooser)
    {
        chooser_ = [path](QWidget*, const QString&, const QString&) { return path; };
    }
    ~ChosenFile() { chooser_ = previous_; }
    // A copy would put the old chooser back a second time, possibly while the first object still
    // counts on its own answer.
    ChosenFile(const ChosenFile&) = delete;
    ChosenFile& operator=(const ChosenFile&) = delete;

private:
    FileChooser& chooser_;
    FileChooser previous_;
};

// Adds the two steps the import tests share: opening the window on a given record and writing a
// file for it to read.
class ImportWindow : public TransferWindows {
protected:
    // Moves the main window to the record first and opens the import afterwards, because the
    // import window proposes the table shown there. The table is a number, 11 for K. Records are
    // reached by clicking Next once per step, so this counts on starting at record 0.
    CharacterImportWindow& openOn(int table, int record)
    {
        LUM& main = start();
        find<ScrollBar>("hscBereich").setValue(table);
        for (int step = 0; step < record; ++step)
            click(DataArrow::Next);
        main.Import->trigger();
        return Forms::get<CharacterImportWindow>();
    }

    std::filesystem::path writeArt(const std::string& text, const char* name = "zeichen.txt")
    {
        const auto path = scratch_ / name;
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before the path is handed out. A second call with the same name replaces the
        // content.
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
        // The block puts the old chooser back right after the click; only the browse button is
        // meant to get this answer.
        const ChosenFile chosen(OpenFileChooser(), QString::fromStdString(writeArt(ArrowArt(65)).string()));
        QTest::mouseClick(window.cmdDurchsuchen, Qt::LeftButton);
    }
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("Textbild (.txt)"));
    ASSERT_TRUE(window.cmdImportieren->isEnabled()) << window.parts->status->text().toStdString();
    // The second argument counts from the bottom, like the bits of a code: column 3 is FE, so bit
    // 7 at the top is lit and bit 0 is dark.
    EXPECT_TRUE(window.parts->preview->isLit(3, 7)) << "the arrow's tip in the preview";
    EXPECT_FALSE(window.parts->preview->isLit(3, 0));

    // The answer is laid down before the click, since the question comes up while the click is
    // being handled.
    boxes_.answerYes();
    QTest::mouseClick(window.cmdImportieren, Qt::LeftButton);
    SettleEvents();

    // Exactly one box: the question. Success is told in the status line and by the button that now
    // closes the window, not in a second box.
    ASSERT_EQ(boxes_.shown().size(), 1U);
    EXPECT_EQ(boxes_.shown()[0].title, "Zeichen überschreiben");
    EXPECT_NE(boxes_.shown()[0].text.find("Tabelle „K“: Zeichen 65"), std::string::npos);
    ASSERT_TRUE(Forms::isLoaded<CharacterImportWindow>()) << "the window stays to say what was done";
    EXPECT_EQ(window.parts->status->text(), "1 Zeichen in Tabelle K übernommen");
    EXPECT_EQ(window.cmdAbbrechen->text(), "S&chließen");
    // The new codes are looked for in the workbook, in the entry fields and in the lit LEDs, since
    // each of them could be left behind on its own. Character 64 stands for the neighbours that
    // must not change.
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
    // Taken before the click, so that every sheet can be compared and not just the record on show.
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
    // The typed code belongs to character 65 and the file holds only 66, so the import itself has
    // no reason to touch the entry. Both must be in the workbook at the end: 5A in column 0 of 65,
    // and 7E in column 2 of 66.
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
    // The file holds two characters, 65 on show and 70 out of sight. Taking the step back must
    // restore both, which the comparison of all sheets proves; doing it again is checked on 70 in
    // the workbook and on 65 in the entry fields.
    CharacterImportWindow& window = openOn(11, 65);
    const auto before = storedSheets();
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("Textbild (.txt)"));
    window.txtDatei->setText(QString::fromStdString(writeArt(ArrowArt(65) + ArrowArt(70)).string()));
    boxes_.answerYes();
    QTest::mouseClick(window.cmdImportieren, Qt::LeftButton);
    SettleEvents();
    LUM& main = Forms::get<LUM>();
    // The entry names the step and its table; the tab separates the caption from the shortcut, as
    // usual in Qt menus.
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
    // No content a format knows: the name makes it a PNG sheet, which it is not.
    window.txtDatei->setText(QString::fromStdString(writeArt("kein Bild\n", "zeichen.png").string()));
    EXPECT_EQ(window.cboFormat->currentText(), "PNG-Bogen (16 x 16 Zeichen)");
    EXPECT_FALSE(window.cmdImportieren->isEnabled());
    EXPECT_TRUE(window.parts->status->text().contains("kein PNG")) << window.parts->status->text().toStdString();
    // Both files are read without a mistake and still refused: an empty one holds no character,
    // and one with a single dark character would import nothing that lights.
    const struct {
        const char* format;
        std::string content;
        const char* says;
    } cases[] = {
        {"Textbild (.txt)", "", "gibt kein Zeichen von 0 bis 255"},
        {"Textbild (.txt)", "= 41\n........\n........\n........\n........\n........\n........\n........\n........\n",
         "leuchtet bei keinem der 1 Zeichen"},
    };
    for (const auto& c : cases) {
        // The cases share one file name, and QLineEdit reports no change when it is given the text
        // it already has. Without clearing it first, the second case could go on showing the
        // result of the first.
        window.txtDatei->clear();
        window.cboFormat->setCurrentIndex(window.cboFormat->findText(c.format));
        window.txtDatei->setText(QString::fromStdString(writeArt(c.content).string()));
        EXPECT_FALSE(window.cmdImportieren->isEnabled()) << c.says;
        EXPECT_TRUE(window.parts->status->text().contains(QString::fromUtf8(c.says)))
            << window.parts->status->text().toStdString();
    }
}

// A console font goes by its Unicode table unless the box is cleared.
TEST_F(ImportWindow, TheUnicodeBoxStartsCheckedAndClearedAsksForGlyphNumbers)
{
    // No file is needed here: settings() is asked directly for what the box stands for.
    CharacterImportWindow& window = openOn(11, 0);
    EXPECT_TRUE(window.chkUnicode->isChecked());
    EXPECT_EQ(window.settings().psfMapping, PsfMapping::Automatic);
    window.chkUnicode->setChecked(false);
    EXPECT_EQ(window.settings().psfMapping, PsfMapping::GlyphNumber);
}

// Choosing a file sets the format its content (else its name) shows, and leaves only
// the options that format reads to change.
TEST_F(ImportWindow, AChosenFileSetsItsFormatAndOnlyItsOptions)
{
    // The names mislead on purpose: a console font ends in .bin, text art in .dat and an Intel HEX
    // file in .txt. Content has to win over the name; ":00000001FF" is the end record of Intel HEX
    // and enough to tell it by.
    const auto psf = scratch_ / "konsole.bin";
    const std::vector<std::uint8_t> font = WritePsf2({}, {});
    std::ofstream(psf.string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    const auto art = writeArt(ArrowArt(65), "pfeil.dat");
    const auto dump = writeArt(":00000001FF\n", "abzug.txt");
    // The options that can be changed, by name.
    const auto enabledOptions = [](const CharacterImportWindow& window) {
        // The names are joined in a fixed order, so comparing one string shows both that the right
        // options are on and that the others are off.
        std::string names;
        for (QWidget* option : std::initializer_list<QWidget*>{
                 window.cboTabelle, window.txtBaenke, window.chkUnicode, window.spnGroesse, window.spnGrundlinie,
                 window.spnVersatz, window.chkAbschneiden, window.spnSchwelle})
            if (option->isEnabled())
                names += (names.empty() ? "" : " ") + option->objectName().toStdString();
        return names;
    };
    // The first case reads a font installed on the system, so the test needs the X11 fonts at that
    // path. The EPROM image is the one format here without a choice of table; it takes banks
    // instead.
    const struct {
        std::string file;
        const char* format;
        const char* enabled;
    } cases[] = {
        {"/usr/share/fonts/X11/misc/5x7.pcf.gz", "Schrift (BDF, PCF, TrueType, OpenType)",
         "cboTabelle spnGroesse spnGrundlinie spnVersatz chkAbschneiden"},
        {psf.string(), "Konsolenschrift (PSF, auch .gz)",
         "cboTabelle chkUnicode spnGrundlinie spnVersatz chkAbschneiden"},
        {art.string(), "Textbild (.txt)", "cboTabelle"},
        {dump.string(), "EPROM-Abbild (bin, Intel-HEX, S-Record)", "txtBaenke"},
    };
    // One window serves all the cases, so each new file must also switch off the options of the
    // one before.
    CharacterImportWindow& window = openOn(11, 0);
    for (const auto& c : cases) {
        {
            const ChosenFile chosen(OpenFileChooser(), QString::fromStdString(c.file));
            QTest::mouseClick(window.cmdDurchsuchen, Qt::LeftButton);
        }
        EXPECT_EQ(window.cboFormat->currentText().toStdString(), c.format) << c.file;
        EXPECT_EQ(enabledOptions(window), c.enabled) << c.file;
    }
    // The real font reads as what it is: no word that it is no PSF.
    const ChosenFile chosen(OpenFileChooser(), QString::fromUtf8(cases[0].file.c_str()));
    QTest::mouseClick(window.cmdDurchsuchen, Qt::LeftButton);
    EXPECT_TRUE(window.cmdImportieren->isEnabled()) << window.parts->status->text().toStdString();

    // A format chosen by hand stays chosen while the file does.
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("PNG-Bogen (16 x 16 Zeichen)"));
    // Only the format has changed and the file is still the font, so the options follow the new
    // choice while the import is barred.
    EXPECT_EQ(enabledOptions(window), "cboTabelle spnSchwelle");
    EXPECT_FALSE(window.cmdImportieren->isEnabled());
}

TEST_F(TransferWindows, TheExportWindowOffersOnlyTheChosenFormatsOptions)
{
    LUM& main = start();
    main.Export->trigger();
    CharacterExportWindow& window = Forms::get<CharacterExportWindow>();
    // Two formats have options of their own: the C header its name and three boxes, the PNG sheet
    // its dot size. The other three must leave all of these disabled.
    const struct {
        const char* format;
        bool header, dotSize;
    } cases[] = {
        {"C-Header für Firmware", true, false},       {"Textbild", false, false},
        {"PNG-Bogen (16 x 16 Zeichen)", false, true}, {"Konsolenschrift (PSF2)", false, false},
        {"BDF-Schrift (X11, u8g2)", false, false},
    };
    for (const auto& c : cases) {
        window.cboFormat->setCurrentIndex(window.cboFormat->findText(c.format));
        // findText gives -1 for a caption that does not exist, which would leave nothing selected.
        // Stopping here keeps a renamed format from being mistaken for one with wrong options.
        ASSERT_EQ(window.cboFormat->currentText().toStdString(), c.format);
        for (QWidget* option :
             std::initializer_list<QWidget*>{window.txtName, window.chkProgmem, window.chkZeilen, window.chkBit7Unten})
            EXPECT_EQ(option->isEnabled(), c.header) << c.format << " " << option->objectName().toStdString();
        EXPECT_EQ(window.spnPunkt->isEnabled(), c.dotSize) << c.format;
    }
}

// A bitmap font gives its nearest size until the user asks for one; a size it does not
// have is refused with the sizes it has.
TEST_F(ImportWindow, ABitmapFontIsRefusedAtASizeItDoesNotHave)
{
    CharacterImportWindow& window = openOn(11, 0);
    window.cboFormat->setCurrentIndex(window.cboFormat->findText("Schrift (BDF, PCF, TrueType, OpenType)"));
    window.txtDatei->setText(QStringLiteral("/usr/share/fonts/X11/misc/5x7.pcf.gz"));
    EXPECT_EQ(window.spnGroesse->text(), "passend");
    EXPECT_TRUE(window.cmdImportieren->isEnabled()) << window.parts->status->text().toStdString();
    // The font is 7 pixels high. The sizes go from refused to accepted and back to refused, so a
    // refusal has to be lifted as well as raised.
    const struct {
        int size;
        bool importable;
    } sizes[] = {{8, false}, {7, true}, {12, false}};
    for (const auto& c : sizes) {
        window.spnGroesse->setValue(c.size);
        EXPECT_EQ(window.cmdImportieren->isEnabled(), c.importable) << c.size;
        if (!c.importable) {
            EXPECT_THAT(
                window.parts->status->text().toStdString(),
                ::testing::HasSubstr("keine Bitmaps von " + std::to_string(c.size) + " Pixeln Höhe, nur 7 Pixel"));
        }
    }
}

TEST_F(TransferWindows, TheExportWindowWritesTheTableItProposes)
{
    LUM& main = start();
    // Sheet 3 is table C, which the export window must then propose without being told.
    find<ScrollBar>("hscBereich").setValue(3);
    main.Export->trigger();
    CharacterExportWindow& window = Forms::get<CharacterExportWindow>();
    EXPECT_EQ(window.txtTabellen->text(), "C");
    // Characters 48 and 49 are two, which is where the first dimension of ziffern[2][8] and the "2
    // Zeichen" in the status come from.
    window.parts->first->setValue(48);
    window.parts->last->setValue(49);
    window.txtName->setText("ziffern");
    const auto header = scratch_ / "ziffern.h";
    // Stays in force to the end of the test, so the later part runs with this answer too.
    const ChosenFile chosen(SaveFileChooser(), QString::fromStdString(header.string()));
    QTest::mouseClick(window.cmdExportieren, Qt::LeftButton);
    SettleEvents();

    EXPECT_TRUE(boxes_.shown().empty());
    ASSERT_TRUE(Forms::isLoaded<CharacterExportWindow>()) << "the window stays to say what was done";
    // The size is matched only as a number, so the header's layout can change without touching
    // this line.
    EXPECT_THAT(window.parts->status->text().toStdString(),
                ::testing::MatchesRegex("ziffern\\.h gespeichert, 2 Zeichen, [0-9]+ Bytes"));
    std::ifstream in(header);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("static const uint8_t ziffern[2][8] = {"), std::string::npos) << text;
    // Column 7 of character 49 is the last byte exported, so finding it shows that the range's
    // upper end is included.
    EXPECT_NE(text.find("0x" + FixtureCode(3, 49, 7)), std::string::npos);

    // A table list the program does not know: said at once, nothing can be exported.
    main.Export->trigger();
    CharacterExportWindow& again = Forms::get<CharacterExportWindow>();
    // "K" would be a table, but "1" is none, and one bad character makes the whole list invalid.
    again.txtTabellen->setText("K1");
    EXPECT_FALSE(again.cmdExportieren->isEnabled());
    EXPECT_TRUE(again.parts->status->text().contains("kein Tabellenbuchstabe"));
}

// The export counts such a cell 0, as every export does, and its message line names it
// before the user exports.
TEST_F(TransferWindows, TheExportWindowNamesACellThatHoldsNoByte)
{
    // The cell is written before the main window starts, and the inner block lets go of the store
    // first, so the window opens a workbook that already holds "ZZ".
    putWorkbook(kRegularWorkbook);
    {
        const auto store = WorkbookStore::open(workbookPath().string());
        store->writeField("K", 49, "02", "ZZ");
        store->save();
    }
    LUM& main = start("");
    main.Export->trigger();
    CharacterExportWindow& window = Forms::get<CharacterExportWindow>();
    window.txtTabellen->setText("K");
    window.parts->first->setValue(48);
    window.parts->last->setValue(49);
    EXPECT_EQ(window.parts->status->text().toStdString(),
              "Tabelle „K“, Zeichen 49, Spalte „02“: Der Code „ZZ“ ist kein Byte und zählt als 00.");
    // A notice is not a refusal: the cell goes out as 00 and the export stays possible.
    EXPECT_TRUE(window.cmdExportieren->isEnabled());
    window.parts->last->setValue(48);
    EXPECT_EQ(window.parts->status->text(), QString()) << "a range without it says nothing";

    // The same in the window that copies a range to the clipboard.
    CharacterCopyWindow& copy = Forms::get<CharacterCopyWindow>();
    // Prepared directly with workbook, table and character; the range here is the single character
    // 49.
    copy.prepare({workbookPath().string(), 'K', 49});
    EXPECT_EQ(copy.parts->status->text().toStdString(),
              "Tabelle „K“, Zeichen 49, Spalte „02“: Der Code „ZZ“ ist kein Byte und zählt als 00.");
}

// All the chosen characters are in the preview, scrolled into view; a message coming or
// going moves nothing in the window.
TEST_F(TransferWindows, ThePreviewHoldsTheWholeRangeAndMessagesMoveNothing)
{
    LUM& main = start();
    main.Export->trigger();
    CharacterExportWindow& window = Forms::get<CharacterExportWindow>();
    // The window must be shown and its events handled before positions and scroll ranges are
    // compared.
    window.show();
    SettleEvents();
    window.parts->first->setValue(0);
    window.parts->last->setValue(255);
    // Eight columns for each character, side by side: 256 * 8 = 2048. The last one, at 255 * 8 + 7
    // = 2047, is column 7 of character 255 in table A.
    EXPECT_EQ(window.parts->preview->columns().size(), 256U * 8);
    EXPECT_EQ(window.parts->preview->columns()[255 * 8 + 7], std::stoi(FixtureCode(1, 255, 7), nullptr, 16));
    // A maximum above 0 means the preview is wider than its visible part and can be scrolled.
    EXPECT_GT(window.parts->previewArea->horizontalScrollBar()->maximum(), 0);

    const QSize size = window.size();
    const QRect buttons = window.cmdExportieren->geometry();
    window.txtTabellen->setText("K1");
    // Without a message on show, the comparisons that follow would prove nothing.
    ASSERT_FALSE(window.parts->status->text().isEmpty());
    SettleEvents();
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.cmdExportieren->geometry(), buttons);
    // A valid table again, so that the way back from the refusal is covered too.
    window.txtTabellen->setText("A");
    SettleEvents();
    EXPECT_EQ(window.cmdExportieren->geometry(), buttons);
}

TEST_F(TransferWindows, TheMenuEntriesFollowTheEpromEntry)
{
    LUM& main = start();
    const auto entries = main.Code->actions();
    // Checked with ASSERT because the lines below index the list. The "&" marks the key that picks
    // the entry, so a changed key shows up here as well as a changed order.
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0]->text(), "&Eprom 2764-27256");
    EXPECT_EQ(entries[1]->text(), "Zeichen &importieren …");
    EXPECT_EQ(entries[2]->text(), "Zeichen e&xportieren …");
    EXPECT_EQ(entries[3]->text(), "&Laufschrift …");
    EXPECT_EQ(entries[4]->text(), "&Firmware für Module …");
}

} // namespace
} // namespace lum::test
