/*
 * Runs the workbook store against real files in scratch directories and checks that a save either
 * puts the pending edits on disk or fails with the file and the edits kept. A typical test copies
 * a fixture workbook to LUM-COD, opens a store, queues edits with writeField and calls save. It
 * then reads the file back by FieldOnDisk, DumpWorkbook or FileBytes, so the store's own memory is
 * not the sole witness. Faults and outside edits come in through substitute FileCalls objects,
 * which have to outlive their use by the store. Untouched cells are compared with FixtureCode,
 * which takes sheets counted from 1 (A) to 26 (Z).
 */
#include "tables/workbook_store.hpp"

#include "store_test_support.hpp"
#include "support/failing_file_calls.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = WorkbookError::Kind;
using Step = FaultyFileCalls::Step;

// The eight field texts that the fixture holds for one record, in field order, without the record
// number. The sheet is a number counted from 1, so Codes(11, 65) gives record 65 of "K".
std::vector<std::string> Codes(int sheet, int record)
{
    std::vector<std::string> codes;
    for (int field = 0; field < 8; ++field)
        codes.push_back(FixtureCode(sheet, record, field));
    return codes;
}

// Runs the call and hands back the WorkbookError it threw, so that a test can look at several of
// its properties. An exception of another type passes through and fails the test. If nothing is
// thrown, the failure is recorded without stopping the test and a dummy error is returned, so the
// checks after it still run. The result is a plain WorkbookError: a test that needs members of a
// more special error, such as characters(), has to catch that type itself.
template <typename Call>
WorkbookError CaughtWorkbookError(Call call)
{
    try {
        call();
    } catch (const WorkbookError& error) {
        return error;
    }
    ADD_FAILURE() << "no WorkbookError";
    return WorkbookError(Kind::WriteFailed, "", "");
}

TEST(WorkbookStore, IsOnePerFileWhileAnyoneHoldsIt)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    auto first = WorkbookStore::open(path.string());
    // The same file spelled another way, up out of the scratch directory and back into it. Two
    // stores on one file would each have pending writes of their own, so sharing must not depend
    // on the spelling of the path.
    auto second = WorkbookStore::open((dir.path() / ".." / dir.path().filename() / "LUM-COD").string());
    EXPECT_EQ(first, second);
    first->writeField("K", 3, "02", "AA");
    EXPECT_EQ(second->fieldText("K", 3, "02"), "AA");
    first->save();
    // Both holders have to let go before the next open, so that the text it reads must come from
    // the saved file and not from a store that is still shared.
    first.reset();
    second.reset();
    EXPECT_EQ(WorkbookStore::open(path.string())->fieldText("K", 3, "02"), "AA");
}

TEST(WorkbookStore, ASaveReadsBackThroughTheIndependentReaderWithNothingElseChanged)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    // Taken before the store touches the file. The two edits are later put into this dump by hand,
    // so the comparison at the end covers every other dumped cell as well.
    DumpedSheets expected = DumpWorkbook(path);
    auto store = WorkbookStore::open(path.string());
    store->writeField("K", 65, "00", "3E");
    store->writeField("Z", 255, "07", "Größe"); // code page 1252 text
    EXPECT_TRUE(store->hasPendingWrites());
    store->save();
    EXPECT_FALSE(store->hasPendingWrites());

    auto k65 = Codes(11, 65);
    k65[0] = "3E";
    // Row 0 of a dumped sheet is the header, so record 65 stands in row 66 and record 255 in row
    // 256.
    expected["K"][66] = DumpedRecord(65, k65);
    auto z255 = Codes(26, 255);
    z255[7] = "Größe";
    expected["Z"][256] = DumpedRecord(255, z255);
    EXPECT_EQ(DumpWorkbook(path), expected);
    EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), IsEmpty());
}

// Lets a save fail at four different steps and checks the kind of error reported for each errno.
// Whatever the step, the file must keep its bytes, no temporary file may stay behind, and the edit
// must still be readable and pending. EPERM on the rename counts as read-only, like EACCES and
// EROFS on creating the temporary file.
TEST(WorkbookStore, AFailedSaveLeavesTheFileAndKeepsTheEditForALaterSave)
{
    struct Case {
        const char* name;
        Step step;
        int error;
        Kind kind;
    };
    const Case cases[] = {
        {"directory refuses the temporary file", Step::MakeTemporary, EACCES, Kind::ReadOnly},
        {"read-only file system", Step::MakeTemporary, EROFS, Kind::ReadOnly},
        {"disk full while writing", Step::Write, ENOSPC, Kind::DiskFull},
        {"quota exceeded while writing", Step::Write, EDQUOT, Kind::DiskFull},
        {"I/O error on fsync", Step::Sync, EIO, Kind::WriteFailed},
        {"rename refused", Step::Rename, EPERM, Kind::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        const auto before = FileBytes(path);
        FaultyFileCalls calls;
        calls.failAt(c.step, c.error);
        auto store = WorkbookStore::open(path.string());
        // Set after opening, so the store reads the workbook through the ordinary calls and the
        // fault can hit nothing but the save.
        store->setFileCalls(calls);
        store->writeField("Q", 17, "06", "6E");

        const WorkbookError error = CaughtWorkbookError([&] { store->save(); });
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_THAT(error.what(), HasSubstr(path.string()));
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), IsEmpty());
        EXPECT_TRUE(store->hasPendingWrites());
        EXPECT_EQ(store->fieldText("Q", 17, "06"), "6E");

        // The store goes on using this same object, so disarming it here is enough. The save that
        // follows gets no new writeField: it can succeed only with the edit kept from the failed
        // one.
        calls.failAt(Step::None, 0);
        store->save();
        EXPECT_EQ(FieldOnDisk(path, "Q", 17, "06").text, "6E");
        store->setFileCalls(SystemFileCalls());
    }
}

// Checks that pending writes are visible to reads before any save, and that a failed save does not
// close the set: later writes join the ones it left behind.
TEST(WorkbookStore, WritesAreSeenAtOnceAndASaveAfterAFailedOneTakesInTheLaterOnesToo)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    FaultyFileCalls calls;
    calls.failAt(Step::Write, ENOSPC);
    auto store = WorkbookStore::open(path.string());
    store->setFileCalls(calls);
    store->writeField("K", 1, "00", "11");
    // The same field twice before the save: the second text replaces the first, for the read below
    // as well.
    store->writeField("K", 1, "00", "22");
    store->writeField("L", 200, "07", "33");
    EXPECT_EQ(store->fieldText("K", 1, "00"), "22");
    EXPECT_EQ(store->fieldText("L", 200, "07"), "33");
    EXPECT_THROW(store->save(), WorkbookError);

    // Replaces a write that the failed save left pending, while the next line adds a new one. "L"
    // 200 is not written again, so its "33" on the disk shows that the older edit was kept.
    store->writeField("K", 1, "00", "44");
    store->writeField("M", 0, "01", "55");
    EXPECT_EQ(store->fieldText("K", 1, "00"), "44");
    calls.failAt(Step::None, 0);
    store->save();
    EXPECT_EQ(FieldOnDisk(path, "K", 1, "00").text, "44");
    EXPECT_EQ(FieldOnDisk(path, "L", 200, "07").text, "33");
    EXPECT_EQ(FieldOnDisk(path, "M", 0, "01").text, "55");
    store->setFileCalls(SystemFileCalls());
}

// Writes in no particular order, some of them again: reads of single fields and of whole
// tables, and the saved file, see the last text of every field.
TEST(WorkbookStore, WritesInAnyOrderAreReadAndSavedAsLastWritten)
{
    struct Write {
        const char* sheet;
        std::size_t record;
        const char* field;
        const char* text;
    };
    const std::vector<Write> writes = {
        {"L", 9, "07", "01"},   {"K", 200, "03", "02"}, {"L", 9, "00", "03"}, {"L", 2, "05", "04"},
        {"K", 200, "03", "05"}, {"L", 255, "00", "06"}, {"L", 0, "07", "07"}, {"K", 0, "00", "08"},
        {"L", 9, "07", "09"},   {"K", 199, "07", "0A"},
    };
    // Assigning by key keeps the last text of a field. "L" 9 "07" is written as "01" and later as
    // "09", so the map ends with "09"; "K" 200 "03" ends with "05".
    std::map<std::tuple<std::string, std::size_t, std::string>, std::string> last;
    for (const Write& write : writes)
        last[{write.sheet, write.record, write.field}] = write.text;

    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    auto store = WorkbookStore::open(path.string());
    for (const Write& write : writes)
        store->writeField(write.sheet, write.record, write.field, write.text);
    // The file's own text, written where nothing is pending, leaves nothing to save.
    store->writeField("M", 4, "02", FixtureCode(13, 4, 2));

    // What a field should read: its last written text, or the fixture's text if the list above
    // does not name it. The sheet letter becomes the fixture's number, so "K" gives 11 and "L"
    // gives 12.
    const auto expected = [&](const std::string& sheet, std::size_t record, int field) {
        const auto found = last.find({sheet, record, CodeFieldName(field)});
        return found != last.end() ? found->second : FixtureCode(sheet[0] - 'A' + 1, static_cast<int>(record), field);
    };
    for (const std::string sheet : {"K", "L"}) {
        SCOPED_TRACE(sheet);
        const std::vector<std::string> texts = store->codeTexts(sheet, 0, 300); // clipped to 256 records
        // ASSERT and not EXPECT: the loop below indexes into this vector and must not run past a
        // short one.
        ASSERT_EQ(texts.size(), 256u * 8);
        for (std::size_t record = 0; record < 256; ++record)
            for (int field = 0; field < 8; ++field) {
                const std::string want = expected(sheet, record, field);
                // The texts come as one flat list with eight per record, so field 3 of record 200
                // is at 200 * 8 + 3 = 1603. The same field is also read singly, since both ways of
                // reading must see pending writes.
                ASSERT_EQ(texts[record * 8 + static_cast<std::size_t>(field)], want) << record << "/" << field;
                ASSERT_EQ(store->fieldText(sheet, record, CodeFieldName(field)), want) << record << "/" << field;
            }
        // Record 9 alone is the stretch from 9 * 8 = 72 up to, but not including, 80. A start just
        // past the last record, as in the next check, gives an empty list and no error.
        EXPECT_EQ(store->codeTexts(sheet, 9, 1), std::vector<std::string>(texts.begin() + 72, texts.begin() + 80));
        EXPECT_THAT(store->codeTexts(sheet, 256, 5), IsEmpty());
    }
    store->save();
    for (const auto& [key, text] : last)
        EXPECT_EQ(FieldOnDisk(path, std::get<0>(key), std::get<1>(key), std::get<2>(key)).text, text);
    // Writing the text a field already had must not have changed it on the disk.
    EXPECT_EQ(FieldOnDisk(path, "M", 4, "02").text, FixtureCode(13, 4, 2));
}

// The last attempt to save, made when the store goes, has nobody to show a box to; its
// failure is not swallowed but written to the error channel.
TEST(WorkbookStore, AStoreDroppedWithEditsItCannotSaveSaysSoOnTheErrorChannel)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const auto before = FileBytes(path);
    // Declared before the store and so destroyed after it: the store still uses these calls for
    // its last save attempt, while it is being destroyed.
    FaultyFileCalls calls;
    calls.failAt(Step::Write, ENOSPC);
    auto store = WorkbookStore::open(path.string());
    store->setFileCalls(calls);
    store->writeField("Q", 17, "06", "6E");

    ::testing::internal::CaptureStderr();
    // This is the last holder, so dropping it destroys the store and sets off that attempt. It has
    // to happen between starting and ending the capture, or the message would go to the real error
    // channel.
    store.reset();
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(reported, HasSubstr("LUM: Die letzten Änderungen der Arbeitsmappe"));
    EXPECT_THAT(reported, HasSubstr(path.string()));
    EXPECT_EQ(FileBytes(path), before);
}

// Sets or clears the immutable flag, which even root cannot write past.
bool SetImmutable(const std::filesystem::path& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The set call replaces the whole flag word, so the present flags are read first and one bit
    // is changed in them; other flags of the file survive.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Four ways to make a save impossible, by permission bits or the immutable flag, on the file or on
// its directory. Permission bits do not hold root back, and the immutable flag needs privilege and
// a file system that knows it, so a given machine usually tests just part of the list.
TEST(WorkbookStore, AnUnwritableFileOrDirectoryIsReportedAsReadOnly)
{
    // A read-only file in a writable directory is a case of its own: the system lets a rename
    // replace such a file, so a save made by rename has to look at the file's own permission to
    // refuse it.
    enum class Lock { ReadOnlyFile, ReadOnlyDirectory, ImmutableFile, ImmutableDirectory };
    int skipped = 0;
    for (const Lock lock :
         {Lock::ReadOnlyFile, Lock::ReadOnlyDirectory, Lock::ImmutableFile, Lock::ImmutableDirectory}) {
        SCOPED_TRACE(static_cast<int>(lock));
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        const auto before = FileBytes(path);
        auto store = WorkbookStore::open(path.string());
        // Made before the lock is set, so the workbook has been opened normally and the save alone
        // meets the obstacle.
        store->writeField("K", 0, "00", "01");

        const bool immutable = lock == Lock::ImmutableFile || lock == Lock::ImmutableDirectory;
        const auto locked = lock == Lock::ReadOnlyFile || lock == Lock::ImmutableFile ? path : dir.path();
        // For the immutable cases the condition itself sets the flag, and success means going on
        // with it set. For the permission cases it merely asks whether we are root.
        if (immutable ? !SetImmutable(locked, true) : ::geteuid() == 0) {
            ++skipped; // no immutable flag here, or root, who writes past permission bits
            continue;
        }
        // The directory keeps its read and search bits (0555), so the workbook can still be found
        // and read; what is refused is making or renaming entries in it.
        if (!immutable)
            std::filesystem::permissions(locked, lock == Lock::ReadOnlyFile ? std::filesystem::perms(0444)
                                                                            : std::filesystem::perms(0555));
        const WorkbookError error = CaughtWorkbookError([&] { store->save(); });
        EXPECT_EQ(error.kind(), Kind::ReadOnly);
        EXPECT_EQ(FileBytes(path), before);

        // The lock has to go before the second save, which must then succeed with the edit that
        // the refused save left pending.
        if (immutable)
            SetImmutable(locked, false);
        else
            std::filesystem::permissions(locked, std::filesystem::perms(0755));
        store->save();
        EXPECT_EQ(FieldOnDisk(path, "K", 0, "00").text, "01");
    }
    // Skipped as a whole only if none of the four cases could be set up. With fewer skipped, the
    // cases that did run decide the result.
    if (skipped == 4)
        GTEST_SKIP() << "neither permission bits nor the immutable flag hold here";
}

TEST(WorkbookStore, TheNewFileKeepsThePermissionBits)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    // A mode with group read but nothing for others, unlike the common 0644 and unlike the 0600
    // that private temporary files get. A save that forgot to carry the mode over would therefore
    // show.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    auto store = WorkbookStore::open(path.string());
    store->writeField("K", 1, "01", "10");
    store->save();
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

// The save puts the container straight into the new file, its header last: the file must
// be the one the document makes in memory, for an old file (read where needed) and a new one.
TEST(WorkbookStore, ASavedFileIsByteForByteWhatTheDocumentMakes)
{
    for (const char* fixture : {"gnumeric-biff5.xls", "libreoffice-biff8.xls", "gnumeric-dual-stream.xls"}) {
        for (const bool old : {false, true}) {
            SCOPED_TRACE(std::string(fixture) + (old ? ", old file" : ", new file"));
            ScratchDir dir;
            const auto path = CopyFixture(dir, fixture);
            if (old)
                MakeOld(path);
            // The expected bytes are made from the file before the store writes it, with the same
            // single edit applied straight to a document. rowOf turns the record into a sheet row,
            // past the header, and columnOf finds the field's column.
            auto expected = WorkbookDocument::fromBytes(FileBytes(path), path.string());
            const CharacterTable k(expected, "K", path.string());
            expected.setText(k.sheetIndex(), CharacterTable::rowOf(65), *k.columnOf("03"), "5A");

            auto store = WorkbookStore::open(path.string());
            store->writeField("K", 65, "03", "5A");
            store->save();
            EXPECT_EQ(FileBytes(path), expected.toBytes());
        }
    }
}

// Runs four combinations: a file with old or recent times, rewritten in place or replaced by a new
// file. In place the inode stays the same, with a replacement it changes, so the store has to
// notice a change by different signs.
TEST(WorkbookStore, AnOutsideChangeIsMergedWithOurPendingWrites)
{
    // A file changed shortly before we read it is compared byte for byte later; an old one
    // by its identity alone.
    for (const bool old : {false, true}) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(old ? "old file, " : "new file, ")
                         + (inPlace ? "rewritten in place" : "replaced by a new file"));
            ScratchDir dir;
            const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
            if (old)
                MakeOld(path);
            auto store = WorkbookStore::open(path.string());
            // Pending before the outside edit and aimed at another record. The store's copy of the
            // workbook is then out of date, and writing it back as it stands would undo the other
            // program's edit to record 20.
            store->writeField("K", 10, "00", "AA");

            // Another program edits another cell and saves.
            auto outside = WorkbookDocument::fromBytes(FileBytes(path), path.string());
            const CharacterTable k(outside, "K", path.string());
            outside.setText(k.sheetIndex(), CharacterTable::rowOf(20), *k.columnOf("01"), "BB");
            if (inPlace)
                WriteBytes(path, outside.toBytes());
            else
                ReplaceFileAtomically(path.string(), outside.toBytes());

            store->save();
            EXPECT_EQ(FieldOnDisk(path, "K", 10, "00").text, "AA");
            EXPECT_EQ(FieldOnDisk(path, "K", 20, "01").text, "BB");
            // The merge reaches the store's memory too: the other program's text is readable
            // without opening the workbook again.
            EXPECT_EQ(store->fieldText("K", 20, "01"), "BB");
        }
    }
}

// A save that fails puts nothing into the workbook in memory: writes taken back after it
// are gone from reads and from every later save.
TEST(WorkbookStore, WritesTakenBackAfterAFailedSaveAreNeitherReadNorSavedLater)
{
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old ? "old file" : "new file");
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        if (old)
            MakeOld(path);
        const std::string was = FieldOnDisk(path, "Q", 17, "06").text;
        FaultyFileCalls calls;
        // The rename comes after the new content has been written out, so this failure hits when
        // the edits have already gone into the bytes to be saved. Those edits must still not stay
        // in the workbook in memory.
        calls.failAt(Step::Rename, EPERM);
        auto store = WorkbookStore::open(path.string());
        store->setFileCalls(calls);
        store->writeField("Q", 17, "06", "6E");
        store->writeField("Q", 17, "07", "6F");
        // Unlike save, this call drops the pending writes when it fails, so both fields fall back
        // to the file's text.
        EXPECT_THROW(store->saveAllOrNothing(), WorkbookError);
        EXPECT_FALSE(store->hasPendingWrites());
        EXPECT_EQ(store->fieldText("Q", 17, "06"), was);

        calls.failAt(Step::None, 0);
        // Writes just one of the two fields again. If the failed attempt had left "6E" in the
        // workbook in memory, this save would carry it to the disk along with "70".
        store->writeField("Q", 17, "07", "70");
        store->save();
        EXPECT_EQ(FieldOnDisk(path, "Q", 17, "06").text, was);
        EXPECT_EQ(FieldOnDisk(path, "Q", 17, "07").text, "70");
        EXPECT_EQ(store->fieldText("Q", 17, "06"), was);
        store->setFileCalls(SystemFileCalls());
    }
}

// The file is damaged by someone else while the store holds a good copy and an edit. The store
// must refuse to save rather than put its own version over the damaged one, and the edit stays
// pending.
TEST(WorkbookStore, AWorkbookThatNoLongerReadsIsNeverWrittenOver)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    auto store = WorkbookStore::open(path.string());
    store->writeField("K", 10, "00", "AA");
    const auto damaged = FileBytes(FixturesDir() / "workbooks" / "broken" / "truncated-half.xls");
    WriteBytes(path, damaged);

    const WorkbookError error = CaughtWorkbookError([&] { store->save(); });
    EXPECT_THAT(error.what(), HasSubstr(path.string()));
    EXPECT_EQ(FileBytes(path), damaged);
    EXPECT_TRUE(store->hasPendingWrites());
    store->setFileCalls(SystemFileCalls());
    // The first refusal must not make the store take the damaged file as its new known state;
    // otherwise this second attempt would find nothing changed and write.
    EXPECT_THROW(store->save(), WorkbookError) << "still refused on a second attempt";
    EXPECT_EQ(FileBytes(path), damaged);
}

// Errors of the file itself come from open, while a missing sheet is reported when its table is
// asked for. The same store goes on serving the sheets that are there: "R" still opens after "Q"
// has failed.
TEST(WorkbookStore, OpeningAndTableLookupGiveTypedErrors)
{
    ScratchDir dir;
    const auto regular = CopyFixture(dir, "gnumeric-missing-sheet.xls");
    std::filesystem::create_directory(dir / "folder");
    const auto notOle = CopyFixture(dir, "broken/not-ole.xls", "not-ole");

    EXPECT_EQ(CaughtWorkbookError([&] { WorkbookStore::open((dir / "none").string()); }).kind(), Kind::FileMissing);
    EXPECT_EQ(CaughtWorkbookError([&] { WorkbookStore::open((dir / "folder").string()); }).kind(), Kind::ReadFailed);
    EXPECT_EQ(CaughtWorkbookError([&] { WorkbookStore::open(notOle.string()); }).kind(), Kind::NotCompoundFile);

    auto store = WorkbookStore::open(regular.string());
    const WorkbookError missing = CaughtWorkbookError([&] { store->table("Q"); });
    EXPECT_EQ(missing.kind(), Kind::SheetMissing);
    EXPECT_EQ(missing.sheet(), "Q");
    EXPECT_THAT(missing.what(), HasSubstr("„Q“"));
    EXPECT_EQ(store->table("R").recordCount(), 256u);
}

TEST(WorkbookStore, ASheetWithoutOneOfTheNineFieldsIsReported)
{
    ScratchDir dir;
    NewSheet sheet{"K", {}};
    auto& header = sheet.rows.emplace_back();
    // Nine columns as in a complete sheet, but "05" is left out and a foreign heading fills the
    // last place, so counting columns would not find the fault.
    for (const char* field : {"ZC", "00", "01", "02", "03", "04", "06", "07", "Kommentar"})
        header.push_back(CellContent::textCell(field));
    // More than the usual 256 records, and each row has just the record number and the first
    // field. The other cells are absent, which must not stop the table from opening.
    for (int record = 0; record < 300; ++record)
        sheet.rows.push_back({CellContent::numberCell(record), CellContent::textCell("00")});
    NewSheet complete = sheet;
    complete.name = "L";
    // Index 8 is the "Kommentar" heading. Putting "05" there makes the sheet complete, though the
    // field now stands behind "07": columns are found by their heading and not by their place.
    complete.rows[0][8] = CellContent::textCell("05");
    const auto path = dir / "LUM-COD";
    WriteBytes(path, WorkbookDocument::createBiff5({sheet, complete}).toBytes());

    auto store = WorkbookStore::open(path.string());
    const WorkbookError error = CaughtWorkbookError([&] { store->table("K"); });
    EXPECT_EQ(error.kind(), Kind::FieldMissing);
    EXPECT_EQ(error.sheet(), "K");
    EXPECT_THAT(error.what(), HasSubstr("„05“"));
    EXPECT_EQ(store->table("L").recordCount(), 300u) << "a long sheet opens with its count";
}

TEST(WorkbookStore, AnUnreadableFileIsReportedAsReadFailed)
{
    // An old file is read where the container needs it, a new one whole: a failure in
    // the middle of either is a failed read of that file, not a damaged workbook.
    struct Case {
        const char* name;
        FailingFileCalls::Call call;
        int error;
        // Which call of that kind is to fail, counted from 1. The old file fails at its third
        // read, when reading is already under way.
        int use;
        bool old;
    };
    const Case cases[] = {
        {"refused open, as without read permission (also for root)", FailingFileCalls::Call::Open, EACCES, 1, false},
        {"failed read inside the container of an old file", FailingFileCalls::Call::Read, EIO, 3, true},
        {"failed read of a new file", FailingFileCalls::Call::Read, EIO, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        if (c.old)
            MakeOld(path);
        FailingFileCalls unreadable;
        unreadable.failAt(c.call, c.error, c.use);
        // The failing calls are handed to open itself, since setFileCalls on a finished store
        // would come too late for the first read.
        const WorkbookError error = CaughtWorkbookError([&] { WorkbookStore::open(path.string(), unreadable); });
        EXPECT_EQ(error.kind(), Kind::ReadFailed);
        EXPECT_THAT(error.what(), HasSubstr(path.string()));
    }
}

// "A" and "J" are refused as built-in, "K" and "Z" are written. In both cases the writes to "M"
// before and after must reach the disk, so a refusal may neither clear the pending writes nor
// block later ones.
TEST(WorkbookStore, BuiltInTablesAreRefusedAndUserTablesWritten)
{
    struct Case {
        const char* sheet;
        bool builtIn;
    };
    const Case cases[] = {{"A", true}, {"J", true}, {"K", false}, {"Z", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        const int sheetNumber = c.sheet[0] - 'A' + 1;
        FaultyFileCalls calls;
        auto store = WorkbookStore::open(path.string());
        store->setFileCalls(calls);
        // A pending write of a user table before and after is not disturbed by a refusal.
        store->writeField("M", 1, "00", "4D");
        if (c.builtIn) {
            try {
                store->writeField(c.sheet, 7, "03", "3E");
                ADD_FAILURE() << "a built-in table was written";
            } catch (const BuiltInTableWrite& error) {
                // Binding to std::logic_error makes the compiler check the base class: writing a
                // built-in table is a mistake of the calling code, not a trouble with the file.
                const std::logic_error& programmingError = error;
                EXPECT_EQ(std::string(programmingError.what()),
                          std::string("Die eingebaute Tabelle „") + c.sheet
                              + "“ ist schreibgeschützt; es wurde nichts geschrieben.");
                EXPECT_EQ(error.sheet(), c.sheet);
            }
            // The call for several fields at once has to refuse as well, not just the one for a
            // single field. Record 0 is checked on the disk further down.
            const WorkbookStore::FieldWrite both[] = {{"00", "11"}, {"01", "22"}};
            EXPECT_THROW(store->writeFields(c.sheet, 0, both), BuiltInTableWrite);
        } else {
            store->writeField(c.sheet, 7, "03", "3E");
        }
        store->writeField("M", 2, "00", "4E");
        store->save();

        const std::string expected = c.builtIn ? FixtureCode(sheetNumber, 7, 3) : "3E";
        EXPECT_EQ(store->fieldText(c.sheet, 7, "03"), expected);
        EXPECT_EQ(FieldOnDisk(path, c.sheet, 7, "03").text, expected);
        EXPECT_EQ(FieldOnDisk(path, c.sheet, 0, "00").text, FixtureCode(sheetNumber, 0, 0));
        EXPECT_EQ(FieldOnDisk(path, "M", 2, "00").text, "4E");
        // One save, one replacement of the file: neither the refused writes nor the accepted ones
        // may start a save of their own.
        EXPECT_EQ(calls.replacements(), 1);
        store->setFileCalls(SystemFileCalls());
    }
}

// Records count from 0, so the last one accepted is the count minus one: 255 of 256 in "K", 99 of
// 100 in "P". The limit belongs to the sheet and is not a fixed 256.
TEST(WorkbookStore, AWriteBeyondTheLastRecordIsRefusedAndAddsNothing)
{
    struct Case {
        const char* sheet;
        std::size_t record;
        bool accepted;
    };
    // "P" of the irregular fixture has 100 records, the others 256.
    const Case cases[] = {
        {"K", 255, true}, {"K", 256, false}, {"K", 100000, false}, {"P", 99, true}, {"P", 100, false},
    };
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-irregular.xls");
    const auto before = FileBytes(path);
    auto store = WorkbookStore::open(path.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + std::to_string(c.record));
        // Read anew for each case and compared after a refusal, so a write past the end that
        // quietly made the table longer would show.
        const std::size_t count = store->table(c.sheet).recordCount();
        if (c.accepted) {
            store->writeField(c.sheet, c.record, "02", "5B");
            EXPECT_EQ(store->fieldText(c.sheet, c.record, "02"), "5B");
            continue;
        }
        try {
            store->writeField(c.sheet, c.record, "02", "5B");
            ADD_FAILURE() << "a record past the end was written";
        } catch (const RecordOutOfRange& error) {
            // Here, too, the reference makes the compiler check the base class: the error must be
            // a std::out_of_range.
            const std::out_of_range& programmingError = error;
            EXPECT_THAT(programmingError.what(),
                        HasSubstr("„" + std::string(c.sheet) + "“ hat " + std::to_string(count) + " Zeichen"));
            EXPECT_EQ(error.record(), c.record);
        }
        EXPECT_EQ(store->table(c.sheet).recordCount(), count);
    }
    store->save();
    EXPECT_EQ(FieldOnDisk(path, "K", 255, "02").text, "5B");
    EXPECT_EQ(FieldOnDisk(path, "P", 99, "02").text, "5B");
    // Compares the rows of the saved file with those of the file before the test. The accepted
    // writes change cells in existing rows, so the counts must be equal.
    const auto reread = WorkbookDocument::fromBytes(FileBytes(path), path.string());
    const auto original = WorkbookDocument::fromBytes(before, path.string());
    for (const char* sheet : {"K", "P"})
        EXPECT_EQ(reread.rowCount(*reread.findSheet(sheet)), original.rowCount(*original.findSheet(sheet))) << sheet;
}

// Tries each text in a BIFF5, a BIFF8 and a dual-stream workbook. A dual-stream file is as narrow
// as its BIFF5 part, since the text has to fit both. The refusal comes at writeFields, not at the
// save, and applies to the record's write as a whole.
TEST(WorkbookStore, TextsTheFileCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    struct Fixture {
        const char* name;
        bool holdsOnlyWindows1252; // a BIFF5 stream, alone or beside a BIFF8 one
    };
    const Fixture fixtures[] = {
        {"gnumeric-biff5.xls", true},
        {"libreoffice-biff8.xls", false},
        {"gnumeric-dual-stream.xls", true},
    };
    struct Text {
        const char* text;
        // In order of first appearance and without repeats: "aΩb жΩ€" gives Ω and ж, while "€" has
        // a code in Windows-1252 and is not listed.
        std::vector<char32_t> missing; // characters without a Windows-1252 code
    };
    const Text texts[] = {
        {"3E", {}}, {"Ä€", {}}, {"Ω", {U'Ω'}}, {"aΩb жΩ€", {U'Ω', U'ж'}}, {"x\u200By", {U'\u200B'}},
    };
    for (const Fixture& f : fixtures) {
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(f.name) + " " + t.text);
            ScratchDir dir;
            const auto path = CopyFixture(dir, f.name);
            const auto before = FileBytes(path);
            auto store = WorkbookStore::open(path.string());
            // The first field can be stored in every fixture, the second perhaps not. A store that
            // took fields one by one would keep "3F" although the call failed.
            const WorkbookStore::FieldWrite record[] = {{"00", "3F"}, {"03", t.text}};
            if (!f.holdsOnlyWindows1252 || t.missing.empty()) {
                store->writeFields("K", 65, record);
                store->save();
                EXPECT_EQ(FieldOnDisk(path, "K", 65, "03").text, t.text);
                EXPECT_EQ(FieldOnDisk(path, "K", 65, "00").text, "3F");
                continue;
            }
            try {
                store->writeFields("K", 65, record);
                ADD_FAILURE() << "the text was written";
            } catch (const UnstorableText& error) {
                EXPECT_EQ(error.kind(), Kind::TextNotStorable);
                EXPECT_EQ(error.sheet(), "K");
                EXPECT_THAT(error.characters(), ElementsAreArray(t.missing));
                EXPECT_THAT(error.what(), HasSubstr("„" + path.string() + "“"));
                EXPECT_THAT(error.what(),
                            HasSubstr("Tabelle „K“, Zeichen 65, Feld „03“. Es wurde nichts geschrieben."));
            }
            EXPECT_FALSE(store->hasPendingWrites()) << "the other field of the record waits neither";
            EXPECT_EQ(store->fieldText("K", 65, "00"), FixtureCode(11, 65, 0));
            // Nothing is pending after the refusal, so this save must leave the file byte for byte
            // as it was.
            store->save();
            EXPECT_EQ(FileBytes(path), before);
        }
    }
}

TEST(WorkbookStore, TheRefusalOfAnUnstorableCharacterNamesItAndWhereItWasToGo)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    auto store = WorkbookStore::open(path.string());
    // Gives the text of the refusal, or "written" if there was none, so a missing refusal shows up
    // as a failed comparison of the message.
    const auto messageOf = [&](const char* text) {
        try {
            store->writeField("K", 65, "03", text);
        } catch (const UnstorableText& error) {
            return std::string(error.what());
        }
        return std::string("written");
    };
    EXPECT_EQ(messageOf("Ω"), "Das Zeichen „Ω“ kann in der Arbeitsmappe „" + path.string()
                                  + "“ nicht gespeichert werden (Zeichensatz Windows-1252); Tabelle „K“, "
                                    "Zeichen 65, Feld „03“. Es wurde nichts geschrieben.");
    // Several characters change the sentence to the plural, and the repeated "Ω" is named once. A
    // zero-width space, as in the next check, cannot be seen in print, so the message gives its
    // code point.
    EXPECT_THAT(messageOf("ΩжΩ"), HasSubstr("Die Zeichen „Ω“, „ж“ können in der Arbeitsmappe"));
    EXPECT_THAT(messageOf("a\u200Bb"), HasSubstr("Das Zeichen „U+200B“ kann"));
}

// "Ω" is accepted when written, because the BIFF8 file can hold it. The obstacle arises later,
// when the file on the disk has become BIFF5 and the pending writes are to be merged into it, so
// the save has to check the texts again.
TEST(WorkbookStore, APendingTextTheOtherProgramsVersionCannotHoldIsRefusedByName)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "libreoffice-biff8.xls");
    auto store = WorkbookStore::open(path.string());
    store->writeField("K", 64, "00", "3E");
    store->writeField("K", 65, "03", "Ω");
    // Another program saves the workbook as BIFF5, where "Ω" has no code.
    const auto biff5 = FileBytes(CopyFixture(dir, "gnumeric-biff5.xls", "other.xls"));
    ReplaceFileAtomically(path.string(), biff5);
    try {
        store->save();
        ADD_FAILURE() << "saved";
    } catch (const UnstorableText& error) {
        // Of the two pending writes, the error must name the one that cannot be stored, record 65,
        // and not "3E" at record 64, which would fit.
        EXPECT_THAT(error.what(), HasSubstr("Tabelle „K“, Zeichen 65, Feld „03“"));
    }
    EXPECT_EQ(FileBytes(path), biff5);
    EXPECT_TRUE(store->hasPendingWrites());
    // Without this the store would try to save once more when it is dropped at the end of the
    // test, fail again and report it on the error channel.
    store->discardPendingWrites();
}

// The system calls of a save, with another program editing the file while our
// temporary file is being synced: after the merge, before the last look.
class EditDuringSync : public FileCalls {
public:
    // Run at the start of every sync as long as it is set. Empty means no outside edit, and it
    // must be tested before use, since calling an empty std::function throws.
    std::function<void()> edit;
    int sync(int fd) const override
    {
        if (edit)
            edit();
        return FileCalls::sync(fd);
    }
};

TEST(WorkbookStore, AnOutsideEditWhileWeWriteIsTakenInBeforeTheRename)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "rewritten in place" : "replaced by a new file");
        ScratchDir dir;
        const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
        EditDuringSync calls;
        auto store = WorkbookStore::open(path.string());
        store->setFileCalls(calls);
        store->writeField("K", 10, "00", "AA");
        // No edit is set yet, so this save goes through undisturbed and leaves the file with very
        // recent times.
        store->save(); // our own write just before: the file times cannot tell an in-place edit

        int edits = 0;
        // Called once for each sync, but edits the file the first time only. The first attempt
        // finds the file changed before its rename and is given up; the second starts from the
        // other program's version and meets no further edit. That makes two calls.
        calls.edit = [&] {
            if (edits++ == 0)
                EditAsAnotherProgram(path, "K", 20, "01", "BB", inPlace);
        };
        store->writeField("K", 30, "02", "CC");
        store->save();
        EXPECT_EQ(edits, 2) << "a second attempt on the other program's version";
        // This text was saved before the outside edit and is no longer pending, so it has to come
        // through by way of the version the other program read and wrote.
        EXPECT_EQ(FieldOnDisk(path, "K", 10, "00").text, "AA");
        EXPECT_EQ(FieldOnDisk(path, "K", 20, "01").text, "BB");
        EXPECT_EQ(FieldOnDisk(path, "K", 30, "02").text, "CC");
        EXPECT_FALSE(store->hasPendingWrites());
        EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), IsEmpty());
        store->setFileCalls(SystemFileCalls());
    }
}

// Every attempt to save meets a fresh outside edit, so none can reach its rename. The store has to
// give up after some attempts instead of trying forever, and must leave the other program's latest
// version in place.
TEST(WorkbookStore, AFileThatKeepsChangingIsReportedWithNothingLost)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    EditDuringSync calls;
    auto store = WorkbookStore::open(path.string());
    store->setFileCalls(calls);
    int edits = 0;
    // The text changes with each call, from "v1" to "v2" and so on, so the value on the disk tells
    // which outside edit was the last.
    calls.edit = [&] { EditAsAnotherProgram(path, "L", 0, "00", "v" + std::to_string(++edits), false); };
    store->writeField("K", 5, "05", "DD");

    const WorkbookError error = CaughtWorkbookError([&] { store->save(); });
    EXPECT_EQ(error.kind(), Kind::KeptChanging);
    EXPECT_THAT(error.what(), HasSubstr("„" + path.string() + "“"));
    EXPECT_THAT(error.what(), HasSubstr("Die Änderungen bleiben erhalten"));
    // More than one edit means more than one attempt: the store tried again before it gave up.
    EXPECT_GT(edits, 1);
    EXPECT_EQ(FieldOnDisk(path, "L", 0, "00").text, "v" + std::to_string(edits)) << "the other program's last edit";
    EXPECT_EQ(FieldOnDisk(path, "K", 5, "05").text, FixtureCode(11, 5, 5));
    EXPECT_TRUE(store->hasPendingWrites());
    EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), IsEmpty());

    // Emptying the function ends the outside edits. The save after it has to merge the kept "DD"
    // into the other program's last version, so both texts are on the disk afterwards.
    calls.edit = nullptr;
    store->save();
    EXPECT_EQ(FieldOnDisk(path, "K", 5, "05").text, "DD");
    EXPECT_EQ(FieldOnDisk(path, "L", 0, "00").text, "v" + std::to_string(edits));
    store->setFileCalls(SystemFileCalls());
}

// Here the damage comes after the store has read and merged a good file and is already writing its
// temporary one. The last look before the rename must catch it, and the new attempt must fail on
// the unreadable file instead of falling back on the good copy in memory.
TEST(WorkbookStore, AFileDamagedWhileWeWriteIsNotWrittenOver)
{
    ScratchDir dir;
    const auto path = CopyFixture(dir, "gnumeric-biff5.xls");
    const auto damaged = FileBytes(FixturesDir() / "workbooks" / "broken" / "truncated-half.xls");
    EditDuringSync calls;
    calls.edit = [&] { WriteBytes(path, damaged); };
    auto store = WorkbookStore::open(path.string());
    store->setFileCalls(calls);
    store->writeField("K", 10, "00", "AA");

    EXPECT_THROW(store->save(), WorkbookError);
    EXPECT_EQ(FileBytes(path), damaged);
    EXPECT_TRUE(store->hasPendingWrites());
    // An attempt given up halfway has to remove its temporary file as well, even though the save
    // as a whole ends in an error.
    EXPECT_THAT(OtherFiles(dir.path(), "LUM-COD"), IsEmpty());
    store->setFileCalls(SystemFileCalls());
}

} // namespace
} // namespace lum::test
