// Runs of the EPROM window: the image it writes, what it shows while it works, Escape,
// changes during a run, failures and the close button.
#include "eprom_window_fixture.hpp"

#include "common/eprom_bank.hpp"
#include "common/hex_text.hpp"
#include "platform/command_button.hpp"
#include "platform/forms.hpp"
#include "platform/label.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "support/paint_counter.hpp"
#include "support/run_command.hpp"
#include "tables/character_table.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gmock/gmock.h>

namespace lum::test {
namespace {

using ::testing::HasSubstr;

const QColor kRed{255, 0, 0};
const QColor kGreen{0, 255, 0};
const QColor kBlue{0, 0, 255};
const QColor kYellow{255, 255, 0};

// Posts the key press instead of delivering it at once, so a byte observer can call this in the
// middle of a run: the press arrives when the run next lets events through. The event is created
// with new because the queue takes ownership and deletes it.
void PostEscapeTo(QObject& receiver)
{
    QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

class EpromWindowRunTest : public EpromWindowTest {
protected:
    // Checks that the window is back at rest, whichever way the run ended. It needs the window to
    // be loaded still, as window() throws otherwise. The marks follow the type selected now, not
    // the type of the run: with four banks, 0 to 3 are green and 4 to 15 red.
    void expectIdle()
    {
        LUMF5& w = window();
        EXPECT_FALSE(w.isRunning());
        EXPECT_TRUE(w.cmdCode->isEnabled());
        EXPECT_TRUE(w.cmdSchließen->isEnabled());
        for (int cell = 0; cell < 25; ++cell)
            EXPECT_EQ(cellOf(cell), kYellow) << "cell " << cell;
        for (int bank = 0; bank < 16; ++bank)
            EXPECT_EQ(markOf(bank), bank < w.bankCount() ? kGreen : kRed) << "bank " << bank;
    }
};

TEST_F(EpromWindowRunTest, AFreshWindowWritesFourCopiesOfTableA)
{
    openWindow();
    start();
    const std::vector<std::uint8_t> bytes = image();
    ASSERT_EQ(bytes.size(), 8192u);
    EXPECT_EQ(bytes, FixtureImage("AAAA"));
    EXPECT_TRUE(boxes_.shown().empty());
    expectIdle();
    // The cursor stays on the last record of the last table.
    EXPECT_EQ(window().datHEX.position(), 255u);
    // Text box 0 shows field "00" of the record under the cursor: (255 * 7 + 13) % 256 = 6 for
    // table A.
    EXPECT_EQ((*window().Text1)(0).text().toStdString(), HexByteText(FixtureByte('A', 255, 0)));
}

TEST_F(EpromWindowRunTest, A27256ImageTakesEachBankFromItsSelector)
{
    openWindow();
    chooseType(2);
    chooseTables("ABCDEFGHIJKLMNOP");
    start();
    EXPECT_EQ(image(), FixtureImage("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(textOf("txtHexausgabe"), "  Adreßbereich:  30720 -  32767   ( 7800 - 7FFF HEX )");
    // The address is that of the last record's first byte, 15 * 2048 + 255 * 8 = 32760, not that
    // of the last byte written, 32767.
    EXPECT_EQ(textOf("txtAdresse"), " 32760     ( 7FF8 HEX)");
    expectIdle();
}

TEST_F(EpromWindowRunTest, ALongerOldImageLeavesNothingBehind)
{
    openWindow();
    // 40000 bytes are more than the 8192 of the new image, so writing over the old file without
    // cutting it would leave a tail that the comparison of the whole vector finds.
    WriteBytes(imageFile(), std::vector<std::uint8_t>(40000, 0x55));
    start();
    EXPECT_EQ(image(), FixtureImage("AAAA"));
}

TEST_F(EpromWindowRunTest, TheNewImageKeepsThePermissionBitsOfTheOldOne)
{
    openWindow();
    // The new image is a new file put in the old one's place, so the mode has to be carried over.
    // Several modes are needed because temporary files are commonly created with 0600, and that
    // case alone could pass by chance.
    for (const int mode : {0600, 0640, 0644, 0664}) {
        SCOPED_TRACE(::testing::Message() << std::oct << mode);
        WriteBytes(imageFile(), {1, 2, 3});
        std::filesystem::permissions(imageFile(), std::filesystem::perms(mode));
        start();
        EXPECT_EQ(image(), FixtureImage("AAAA"));
        EXPECT_EQ(std::filesystem::status(imageFile()).permissions(), std::filesystem::perms(mode));
    }
}

TEST_F(EpromWindowRunTest, EmptyFieldsGiveZeroAndHold00Afterwards)
{
    openWindow("gnumeric-irregular.xls");
    chooseTables("K");
    start();
    std::vector<std::uint8_t> expected = FixtureImage("KAAA");
    // Only the 4 * 8 = 32 bytes of bank 0's first records become zero. The other banks keep the
    // default table A.
    std::fill(expected.begin(), expected.begin() + 4 * 8, std::uint8_t{0}); // records 0 ... 3
    EXPECT_EQ(image(), expected);
    EXPECT_TRUE(boxes_.shown().empty());

    // Saved at the end of the run, with the workbook still open in the window.
    const auto sheet = dumpedSheet("K");
    for (int record = 0; record < 4; ++record)
        EXPECT_THAT(sheet[static_cast<std::size_t>(record + 1)],
                    ::testing::ElementsAre(std::to_string(record), "00", "00", "00", "00", "00", "00", "00", "00"))
            << "record " << record;
    // Row 5 is record 4 behind the header, and column 1 is field "00": 4 * 7 + 11 * 13 = 171,
    // stored as AB.
    EXPECT_EQ(sheet[5][1], HexByteText(FixtureByte('K', 4, 0))); // record 4 keeps its code
}

// A workbook of the fixtures' content rule in which field "02" of record 3 has no cell in
// the tables `withEmptyCell`.
std::vector<std::uint8_t> WorkbookWithEmptyCells(const std::string& withEmptyCell)
{
    std::vector<NewSheet> sheets;
    // All 26 tables are written, not just those with an empty cell, because the banks that a test
    // leaves alone read table A.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        NewSheet sheet{std::string(1, letter), {}};
        sheet.rows.push_back({CellContent::textCell("ZC")});
        for (int field = 0; field < 8; ++field)
            sheet.rows[0].push_back(CellContent::textCell(CodeFieldName(field)));
        for (int record = 0; record < 256; ++record) {
            // The record number is a number cell and the codes are text cells. A code such as "06"
            // would lose its leading zero as a number.
            std::vector<CellContent> row{CellContent::numberCell(record)};
            for (int field = 0; field < 8; ++field)
                row.push_back(record == 3 && field == 2 && withEmptyCell.find(letter) != std::string::npos
                                  ? CellContent::emptyCell()
                                  : CellContent::textCell(HexByteText(FixtureByte(letter, record, field))));
            sheet.rows.push_back(std::move(row));
        }
        sheets.push_back(std::move(sheet));
    }
    return WorkbookDocument::createBiff5(sheets).toBytes();
}

// The run reads an empty field of any table as the byte 0, but stores "00" into user
// tables only: the built-in ones are never written.
TEST_F(EpromWindowRunTest, AnEmptyFieldIsStoredAs00InAUserTableOnly)
{
    struct Case {
        char letter;
        bool stored;
    };
    for (const Case c : {Case{'E', false}, Case{'K', true}}) {
        SCOPED_TRACE(std::string(1, c.letter));
        // Both tables get the empty cell in either case, so the two workbooks are the same and
        // only the selected letter can make the difference.
        const std::vector<std::uint8_t> workbookBefore = WorkbookWithEmptyCells("EK");
        WriteBytes(workbook(), workbookBefore);
        openWindowOnWorkbook();
        chooseTables(std::string(1, c.letter));
        start();
        std::vector<std::uint8_t> expected = FixtureImage(std::string(1, c.letter) + "AAA");
        // Record 3, field 2 of bank 0 is byte 3 * 8 + 2 = 26. It is zero for the built-in table
        // too, although nothing is stored there.
        expected[3 * 8 + 2] = 0;
        EXPECT_EQ(image(), expected);
        EXPECT_TRUE(boxes_.shown().empty());
        // The window has to be gone before the file is checked, so that nothing it might store on
        // closing is missed, and before the next round puts another workbook in the same place.
        Forms::unload<LUMF5>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (c.stored) {
            // Row 4 is record 3 behind the header row, and column 3 is field "02" behind the
            // record number.
            EXPECT_EQ(dumpedSheet(std::string(1, c.letter))[4][3], "00");
        } else {
            EXPECT_EQ(ReadBytes(workbook()), workbookBefore) << "the workbook is not written";
        }
    }
}

TEST_F(EpromWindowRunTest, CodeTextsAreReadAsTheirHexValue)
{
    // Sheet M holds "ff" in record 5 and "F" in record 6, field "00".
    openWindow("gnumeric-irregular.xls");
    chooseTables("M");
    // The run is stopped by Escape after the last byte of record 6, since record 7 of this sheet
    // holds a code that is no byte. A run failing there would not put its image in place, and
    // there would be nothing to compare.
    window().setByteObserver([this](int bank, int record, int field) {
        if (bank == 0 && record == 6 && field == 7)
            PostEscapeTo(window());
    });
    start();
    const std::vector<std::uint8_t> bytes = image();
    ASSERT_EQ(bytes.size(), 7u * 8u);
    EXPECT_EQ(bytes[5 * 8], 0xFF);
    EXPECT_EQ(bytes[6 * 8], 0x0F);
    // A field with an ordinary code from the same sheet: 4 * 7 + 31 + 13 * 13 = 228.
    EXPECT_EQ(bytes[4 * 8 + 1], FixtureByte('M', 4, 1));
}

TEST_F(EpromWindowRunTest, EscapeHeldFromTheStartLeavesOneByte)
{
    openWindow();
    // The key goes down before the run exists. The run notices it after its first byte, so it
    // looks at whether Escape is held and does not wait for a new press.
    pressEscape();
    start();
    EXPECT_EQ(image(), std::vector<std::uint8_t>{FixtureByte('A', 0, 0)});
    expectIdle();
}

TEST_F(EpromWindowRunTest, EscapeAfterAByteKeepsEverythingUpToIt)
{
    openWindow();
    chooseType(1);
    // The observer is called for a byte already written, and the posted press is delivered before
    // the question that follows that byte. Byte 4179 is therefore the last one kept.
    window().setByteObserver([this](int bank, int record, int field) {
        if (bank == 2 && record == 10 && field == 3)
            PostEscapeTo(window());
    });
    start();
    const std::vector<std::uint8_t> bytes = image();
    ASSERT_EQ(bytes.size(), 4180u); // 2 * 2048 + 10 * 8 + 4
    const std::vector<std::uint8_t> full = FixtureImage("AAAAAAAA");
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), full.begin()));
    // The text dates from the beginning of record 10: 4096 + 80 = 4176, which is 1050 in hex.
    EXPECT_EQ(textOf("txtAdresse"), " 4176     ( 1050 HEX)");
    expectIdle();
}

TEST_F(EpromWindowRunTest, EscapeReleasedBeforeTheTestDoesNotStop)
{
    openWindow();
    window().setByteObserver([this](int bank, int record, int field) {
        if (bank == 0 && record == 0 && field == 0) {
            // Both events are delivered in the same pass, before the run asks about Escape. By
            // then the key is up again, so the press alone must not be remembered as a wish to
            // stop.
            PostEscapeTo(window());
            QCoreApplication::postEvent(&window(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        }
    });
    start();
    EXPECT_EQ(image().size(), 8192u);
}

struct ProgressCase {
    int record;
    int lastRedCell; // cells 0 ... lastRedCell red, the rest yellow
};

TEST_F(EpromWindowRunTest, ProgressRowFillsAsTheRecordsGoBy)
{
    openWindow();
    const std::vector<ProgressCase> cases{{0, 0}, {10, 0}, {11, 1}, {21, 2}, {240, 23}, {241, 24}, {255, 24}};
    // Mismatches are gathered as texts and checked after the run, which names every wrong cell by
    // bank, record and number in one failure.
    std::vector<std::string> failures;
    int checks = 0;
    // The second bank shows that the row starts again.
    window().setByteObserver([&](int bank, int record, int field) {
        // Looking at field 0 only gives one check per listed record and bank, made when the
        // record's first byte has been written.
        if (bank > 1 || field != 0)
            return;
        for (const ProgressCase& c : cases) {
            if (c.record != record)
                continue;
            ++checks;
            for (int cell = 0; cell < 25; ++cell) {
                const QColor expected = cell <= c.lastRedCell ? kRed : kYellow;
                if (cellOf(cell) != expected)
                    failures.push_back("bank " + std::to_string(bank) + " record " + std::to_string(record) + " cell "
                                       + std::to_string(cell));
            }
        }
    });
    start();
    // Seven records in each of two banks make 14 checks. Without this count an observer that was
    // never called would pass unnoticed.
    EXPECT_EQ(checks, 2 * static_cast<int>(cases.size()));
    EXPECT_THAT(failures, ::testing::IsEmpty());
    expectIdle();
}

TEST_F(EpromWindowRunTest, BanksTurnBlueAsTheyBeginAndAddressTextsFollow)
{
    openWindow();
    std::vector<QColor> marksAtBank2;
    std::string rangeText;
    std::string addressText;
    window().setByteObserver([&](int bank, int record, int field) {
        if (bank == 2 && record == 3 && field == 0) {
            for (int b = 0; b < 4; ++b)
                marksAtBank2.push_back(markOf(b));
            rangeText = textOf("txtHexausgabe");
            addressText = textOf("txtAdresse");
        }
    });
    start();
    // A finished bank stays blue until the run is over, so banks 0 and 1 look like bank 2, which
    // is in work. Bank 3 belongs to the type but has not begun.
    EXPECT_THAT(marksAtBank2, ::testing::ElementsAre(kBlue, kBlue, kBlue, kGreen));
    EXPECT_EQ(rangeText, "  Adreßbereich:  4096 -  6143   ( 1000 - 17FF HEX )");
    // Bank 2, record 3 starts at 4096 + 24 = 4120, or 1018 in hex.
    EXPECT_EQ(addressText, " 4120     ( 1018 HEX)");
    expectIdle();
}

TEST_F(EpromWindowRunTest, ActivationDuringARunRewritesTheTextsUntilTheNextRecord)
{
    openWindow();
    std::vector<std::string> texts;
    window().setByteObserver([&](int bank, int record, int field) {
        if (bank == 1 && record == 7 && field == 2) {
            // Activation puts the idle texts back into both boxes, and the run does not restore
            // them within the record. They are read here at once, because record 8 writes its own
            // address, 2048 + 64 = 2112.
            ActivateAnotherWindowAndComeBack(window());
            texts = {textOf("txtHexausgabe"), textOf("txtAdresse")};
        }
        if (bank == 1 && record == 8 && field == 0)
            texts.push_back(textOf("txtAdresse"));
    });
    start();
    EXPECT_THAT(texts, ::testing::ElementsAre("Adreßbereich", "", " 2112     ( 840 HEX)"));
}

TEST_F(EpromWindowRunTest, ATypeChangeDuringARunShowsAtOnceButKeepsTheRunsSize)
{
    openWindow();
    std::vector<QColor> marksRightAfterChange;
    std::vector<QColor> marksInBank3;
    window().setByteObserver([&](int bank, int record, int field) {
        if (bank == 1 && record == 100 && field == 0) {
            // Choosing a type paints all marks anew for its 16 banks, which wipes the blue of
            // banks 0 and 1 that had begun. The run goes on marking from there, so when bank 3
            // begins only 2 and 3 are blue.
            chooseType(2);
            for (int b = 0; b < 16; ++b)
                marksRightAfterChange.push_back(markOf(b));
        }
        if (bank == 3 && record == 0 && field == 0)
            for (int b = 0; b < 5; ++b)
                marksInBank3.push_back(markOf(b));
    });
    start();
    EXPECT_EQ(marksRightAfterChange, std::vector<QColor>(16, kGreen));
    EXPECT_THAT(marksInBank3, ::testing::ElementsAre(kGreen, kGreen, kBlue, kBlue, kGreen));
    // The run took its bank count of 4 at the start, so the image stays at 4 * 2048 bytes while
    // the window already shows 16 banks.
    EXPECT_EQ(image().size(), 8192u);
    EXPECT_EQ(window().bankCount(), 16);
    expectIdle();
}

TEST_F(EpromWindowRunTest, ASelectorMovedDuringARunFillsTheBanksNotYetBegun)
{
    openWindow();
    window().setByteObserver([&](int bank, int record, int field) {
        if (bank == 1 && record == 5 && field == 2)
            chooseTables("BCDE"); // bank 1 has begun with "A" already
    });
    start();
    // Bank 0 is finished and bank 1 is in work, so B and C come too late for them. Banks 2 and 3
    // take D and E when they begin.
    EXPECT_EQ(image(), FixtureImage("AADE"));
}

TEST_F(EpromWindowRunTest, TheWindowRunAndLumEpromGiveTheSameImage)
{
    openWindow();
    chooseType(2);
    chooseTables("ZYXWVUTSRQPONMLK");
    start();
    const std::filesystem::path cliImage = scratch_ / "cli-image";
    const CommandResult cli =
        RunCommand({(BinDir() / "lum-eprom").string(), "--workbook", workbook().string(), "--type", "27256", "--banks",
                    "Z,Y,X,W,V,U,T,S,R,Q,P,O,N,M,L,K", "-o", cliImage.string()});
    ASSERT_EQ(cli.exitCode, 0) << cli.output;
    // The size is checked as well because ReadBytes() gives an empty vector for a file it cannot
    // open, and two empty vectors would count as the same image.
    EXPECT_EQ(image().size(), 32768u);
    EXPECT_EQ(image(), ReadBytes(cliImage));
}

// Each failure is reported, ends the run as an orderly stop and leaves the old image.
struct FailureCase {
    const char* name;
    const char* fixture;
    const char* tables;
    const char* expectedInMessage;
};

// The name becomes part of the test's name, so it must be unique and consist of letters, digits
// and underscores.
std::string FailureName(const ::testing::TestParamInfo<FailureCase>& failure) { return failure.param.name; }

// Builds on the run fixture to have expectIdle(), and adds the parameter interface that makes
// GetParam() available.
class EpromWindowFailureTest : public EpromWindowRunTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EpromWindowFailureTest, IsReportedAndKeepsTheOldImage)
{
    const FailureCase& c = GetParam();
    openWindow(c.fixture);
    chooseTables(c.tables);
    // Length and content both differ from what a run would write, so a partly replaced image
    // cannot be taken for the old one.
    const std::vector<std::uint8_t> oldImage(100, 0xA5);
    WriteBytes(imageFile(), oldImage);
    start();
    // An assertion that ends the test here, because the next lines index the first box.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "ERROR");
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr(c.expectedInMessage));
    EXPECT_EQ(image(), oldImage);
    expectIdle();
    // Nothing but the old image and the workbook is left in the directory.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch_.path()))
        ++files;
    EXPECT_EQ(files, 2u);
}

// The failures strike at different depths: the missing sheet in bank 2 after 4096 bytes, the short
// table at the start of bank 1 after 2048, and the bad code in bank 0 after 7 * 8 = 56. None of
// these bytes may reach the old image.
INSTANTIATE_TEST_SUITE_P(Tables, EpromWindowFailureTest,
                         ::testing::Values(FailureCase{"MissingSheet", "gnumeric-missing-sheet.xls", "AAQ", "„Q“"},
                                           FailureCase{"ShortTable", "gnumeric-irregular.xls", "AP",
                                                       "„P“ hat nur 100 Zeichen"},
                                           // Record 7 of sheet M holds "1FF" in field "00".
                                           FailureCase{"FieldNotAByte", "gnumeric-irregular.xls", "M",
                                                       "Tabelle „M“, Zeichen 7, Spalte „00“"}),
                         FailureName);

// A message box waits in a loop of its own that never yields to the run. While one is
// open, the window behind it goes on painting: the run's pacer holds nothing back.
TEST_F(EpromWindowRunTest, TheWindowKeepsPaintingWhileABoxIsOpen)
{
    struct Case {
        const char* name;
        const char* tables;
        bool boxFromInsideTheRun; // else the box about the run's failure
    };
    const Case cases[] = {
        // Record 7 of sheet M holds "1FF".
        {"failure of the run", "M", false},
        // As a handler of another window would, while the run lets events run.
        {"box shown inside the run", "AAAA", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow("gnumeric-irregular.xls");
        chooseTables(c.tables);
        // Counts the paints of the address box, which the handler below changes while the message
        // box is open.
        test::PaintCounter count(*window().txtAdresse);
        std::vector<bool> pacingWhileOpen;
        std::vector<int> paintsWhileOpen;
        // The handler runs while the box counts as open. It changes a text, lets events run once
        // and notes how many paints came of it. If the pacer still held repaints back, the
        // difference would be zero.
        boxes_.setOnShow([&](const ScriptedMessageBoxes::Box&) {
            pacingWhileOpen.push_back(window().isPacingRepaints());
            const int before = count.paints();
            window().txtAdresse->setText(QStringLiteral("hinter der Box"));
            QCoreApplication::processEvents(); // what the box's own loop does
            paintsWhileOpen.push_back(count.paints() - before);
        });
        std::vector<bool> pacingInTheRun;
        window().setByteObserver([&](int bank, int record, int field) {
            if (bank != 0 || field != 0)
                return;
            // Records 3 and 5 lie on either side of the box shown at record 4, and both come
            // before the failure at record 7. So both cases note exactly two values.
            if (record == 3 || record == 5)
                pacingInTheRun.push_back(window().isPacingRepaints());
            if (record == 4 && c.boxFromInsideTheRun)
                Messages().ok(QStringLiteral("ERROR"), QStringLiteral("eine Meldung mitten im Lauf"));
        });
        start();
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_THAT(pacingWhileOpen, ::testing::ElementsAre(false));
        EXPECT_THAT(paintsWhileOpen, ::testing::ElementsAre(::testing::Gt(0)));
        // Before the box and after it the run paces its repaints as ever.
        EXPECT_THAT(pacingInTheRun, ::testing::ElementsAre(true, true));
        EXPECT_FALSE(window().isPacingRepaints()) << "the run is over";

        // The handler refers to variables of this round, so it is taken away before they go out of
        // scope. The list of boxes is emptied because the next round again expects exactly one.
        boxes_.setOnShow({});
        boxes_.clear();
        Forms::unload<LUMF5>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EpromWindowRunTest, AMissingImageDirectoryIsReported)
{
    useImageDirectory(scratch_ / "no-such-directory");
    openWindow();
    start();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("EPR-COD"));
    // The run reports the missing directory and does not create it on the way.
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "no-such-directory"));
    expectIdle();
}

TEST_F(EpromWindowRunTest, AnUnwritableImageDirectoryIsReported)
{
    const std::filesystem::path locked = scratch_ / "locked";
    std::filesystem::create_directory(locked);
    WriteBytes(locked / "EPR-COD", {1, 2, 3});
    // The directory refuses new files, as one without write permission does (also for root).
    FailingFileCalls unwritableDirectory;
    // The failure comes when the temporary file is to be made, before any byte is written. The
    // three bytes of the old image must therefore survive untouched.
    unwritableDirectory.failAlways(FailingFileCalls::Call::MakeTemporary, EACCES);
    useImageDirectory(locked, unwritableDirectory);
    openWindow();
    start();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("EPR-COD"));
    EXPECT_EQ(image(), (std::vector<std::uint8_t>{1, 2, 3}));
    expectIdle();
}

TEST_F(EpromWindowRunTest, AnImageThatCannotReplaceTheOldOneIsReported)
{
    // A directory of that name, not empty, cannot be renamed over.
    std::filesystem::create_directories(imageFile() / "inside");
    openWindow();
    start();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("EPR-COD"));
    // The replacement is the last step, so this failure comes after a complete run. The directory
    // and its content have to be still there, and the temporary image has to be removed again.
    EXPECT_TRUE(std::filesystem::is_directory(imageFile() / "inside"));
    expectIdle();
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch_.path()))
        ++files;
    // The iterator does not go into subdirectories, so the count is the workbook and the directory
    // that bears the image's name.
    EXPECT_EQ(files, 2u); // no temporary file left
}

TEST_F(EpromWindowRunTest, TheCloseButtonDuringARunStopsItAndThenClosesTheWindow)
{
    openWindow("gnumeric-irregular.xls");
    chooseTables("AK");
    bool stillOpenAfterClose = false;
    window().setByteObserver([&](int bank, int record, int field) {
        if (bank == 1 && record == 2 && field == 5) {
            window().close(); // what the title bar's close button does
            // Inside the run close() only asks for the stop. The form has to stay loaded here,
            // since the run is still using it further up the call stack, and is unloaded once the
            // run has ended.
            stillOpenAfterClose = Forms::isLoaded<LUMF5>();
        }
    });
    const std::vector<std::uint8_t> oldImage(100, 0xA5);
    WriteBytes(imageFile(), oldImage);
    start();
    EXPECT_TRUE(stillOpenAfterClose);
    EXPECT_FALSE(Forms::isLoaded<LUMF5>());
    // Carries out the deferred deletion, so the files below are read after the window has really
    // gone. From here on window() would throw, which is why the idle state is not checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Stopped after the byte the close came with; the half-made image went with the window.
    EXPECT_EQ(image(), oldImage);
    EXPECT_TRUE(boxes_.shown().empty());
    // The cursor wrote its "00" fills when it closed, those of the record in work too.
    const auto sheet = dumpedSheet("K");
    // Records 0 and 1 are complete with nine cells, the record number and eight filled codes.
    for (int record = 0; record < 2; ++record)
        EXPECT_EQ(sheet[static_cast<std::size_t>(record + 1)].size(), 9u) << "record " << record;
    // Record 2 was left after field "05": its last two fields were never read.
    EXPECT_THAT(sheet[3], ::testing::ElementsAre("2", "00", "00", "00", "00", "00", "00"));
    EXPECT_EQ(sheet[4].size(), 1u) << "record 3 was never reached";
}

TEST_F(EpromWindowRunTest, AWindowUnloadedByTheProgramDuringARunStopsItWithoutACrash)
{
    openWindow();
    window().setByteObserver([&](int bank, int record, int field) {
        // Unlike the close button, this takes the form out of Forms at once, in the middle of the
        // byte's own callback. The run has to notice on its return and must not go on working with
        // the window.
        if (bank == 0 && record == 9 && field == 1)
            Forms::unload<LUMF5>();
    });
    start();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded<LUMF5>());
    // Gone like by the close button: no image, and no temporary one left behind.
    EXPECT_FALSE(std::filesystem::exists(imageFile()));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch_.path()))
        ++files;
    // The workbook is the one file left. A temporary image that outlived the window would make it
    // two.
    EXPECT_EQ(files, 1u);
}

// Only a run that ends by itself or by Escape replaces the old image; the close button
// and a failure leave it as it was.
TEST_F(EpromWindowRunTest, HowARunEndsDecidesWhatBecomesOfTheOldImage)
{
    enum class End { ByItself, Escape, CloseButton, Failure };
    struct Case {
        const char* name;
        End end;
        const char* tables;
        std::vector<std::uint8_t> image;
    };
    // The same old image stands before each of the four endings, so any difference afterwards
    // comes from the ending alone.
    const std::vector<std::uint8_t> oldImage(100, 0xA5);
    const std::vector<std::uint8_t> full = FixtureImage("AAAA");
    const Case cases[] = {
        {"complete", End::ByItself, "AAAA", full},
        // Seen after field "05" of record 2 of bank 1.
        {"Escape", End::Escape, "AAAA", {full.begin(), full.begin() + 2048 + 2 * 8 + 6}},
        {"close button", End::CloseButton, "AAAA", oldImage},
        // Record 7 of sheet M holds "1FF".
        {"failure", End::Failure, "AM", oldImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow("gnumeric-irregular.xls");
        chooseTables(c.tables);
        WriteBytes(imageFile(), oldImage);
        window().setByteObserver([&](int bank, int record, int field) {
            // The observer acts at one byte, number 2048 + 2 * 8 + 5 = 2069, so the Escape case
            // keeps 2070 bytes. The failing case runs past it and stops at record 7 of bank 1,
            // after 2104 bytes.
            if (bank != 1 || record != 2 || field != 5)
                return;
            if (c.end == End::Escape)
                PostEscapeTo(window());
            if (c.end == End::CloseButton)
                window().close();
        });
        start();
        // The posted press has no release of its own. If Escape stayed held, the next round's run
        // would end after its first byte.
        releaseEscape();
        EXPECT_EQ(image(), c.image);
        EXPECT_EQ(boxes_.shown().size(), c.end == End::Failure ? 1u : 0u);
        EXPECT_EQ(Forms::isLoaded<LUMF5>(), c.end != End::CloseButton);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so the names are sorted before
        // they are compared one by one.
        std::sort(names.begin(), names.end());
        EXPECT_THAT(names, ::testing::ElementsAre("EPR-COD", "LUM-COD")) << "no temporary file left";

        boxes_.clear();
        Forms::unload<LUMF5>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EpromWindowRunTest, AWorkbookThatCannotTakeTheFillsIsReportedAndTheImageIsWritten)
{
    openWindow("gnumeric-irregular.xls");
    // Table K in bank 0 has empty fields, which gives the run fills to store. Without them the
    // save at the end would have nothing to do and could not fail.
    chooseTables("KA");
    window().setByteObserver([&](int bank, int record, int field) {
        if (bank == 3 && record == 5 && field == 0) {
            // In the last bank, so no table is opened after it: something else puts a
            // directory where the workbook was, and the save at the end fails.
            std::filesystem::remove(workbook());
            // The directory has content, so it can be neither replaced by a rename nor opened as a
            // file for writing.
            std::filesystem::create_directories(workbook() / "inside");
        }
    });
    start();
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_THAT(boxes_.shown()[0].text, HasSubstr("LUM-COD"));
    // The failed save concerns the workbook alone: the bytes were complete, so the image is put in
    // place at its full size and the window returns to rest.
    EXPECT_EQ(image().size(), 8192u);
    expectIdle();
}

} // namespace
} // namespace lum::test
