/*
 * Feeds damaged workbooks to WorkbookDocument::fromBytes and checks the WorkbookError it throws.
 * Cases lists the files, each with a function that makes its bytes and with the kind, sheet and
 * stream offset the error must carry; the first test runs through them with ErrorOf. Some come
 * from fixture files, the others are put together around one fault. The second test cuts a good
 * stream at each length and accepts just two error kinds.
 */
#include "crafted_workbooks.hpp"
#include "stream_structure_check.hpp"
#include "workbook_test_support.hpp"

#include "tables/workbook/compound_file.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace lum {
namespace {

using Kind = WorkbookError::Kind;
using test::Cat;
using test::Le16;
using test::Le32;
using test::Records;

struct ErrorCase {
    std::string name;
    // Run when the case's turn comes, after Cases has returned, so the lambdas hold what they need
    // by copy.
    std::function<std::vector<std::uint8_t>()> bytes;
    Kind kind;
    std::string sheet;                   // expected in the error, if any
    std::optional<std::uint64_t> offset; // expected stream offset, if known
};

WorkbookError ErrorOf(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    try {
        WorkbookDocument::fromBytes(bytes, name);
    } catch (const WorkbookError& e) {
        // The error is returned as a copy. Other exceptions pass through, and the throw below ends
        // the test if the bytes were read without complaint.
        return e;
    }
    throw std::runtime_error(name + " was read without an error");
}

std::vector<std::uint8_t> Biff5(const Records& sheet)
{
    return test::CompoundWith("Book", test::OneSheetStream(false, {}, sheet));
}

std::vector<std::uint8_t> WithSheetOffset(std::uint32_t offset)
{
    std::vector<std::uint8_t> stream =
        test::OneSheetStream(false, {}, Records().add(0x0204, Cat({Le16(0), Le16(0), Le16(15), Le16(1), {'x'}})));
    const std::vector<std::uint8_t> field = Le32(offset);
    // The offset is the first field of the BOUNDSHEET body: 12 bytes of BOF and 4 of the record's
    // own header give 16. The errors expected for these files name 12, where the BOUNDSHEET itself
    // starts.
    std::copy(field.begin(), field.end(), stream.begin() + 16); // BOF (12 bytes), then BOUNDSHEET
    return test::CompoundWith("Book", stream);
}

std::vector<ErrorCase> Cases()
{
    const auto fixture = [](const std::string& name) {
        return [name] { return test::ReadBytes(test::WorkbookFixture(name)); };
    };
    // A LABEL that declares one text length and stores another: label(10, 3) promises ten
    // characters and brings three.
    const auto label = [](std::uint32_t declared, std::size_t stored) {
        return Records().add(0x0204,
                             Cat({Le16(0), Le16(0), Le16(15), Le16(declared), std::vector<std::uint8_t>(stored, 'x')}));
    };
    // Among the wrong sheet offsets, 0 does hit a BOF, but that of the globals, so finding a BOF
    // there is not enough for the reader.
    return {
        {"broken/not-ole.xls", fixture("broken/not-ole.xls"), Kind::NotCompoundFile, {}, {}},
        {"broken/zero-length.xls", fixture("broken/zero-length.xls"), Kind::NotCompoundFile, {}, {}},
        {"broken/truncated-half.xls", fixture("broken/truncated-half.xls"), Kind::Damaged, {}, {}},
        {"broken/bad-boundsheet.xls", fixture("broken/bad-boundsheet.xls"), Kind::BadSheetOffset, "A", 2652},
        {"no-workbook-stream.xls",
         [] {
             return test::CompoundWith("Daten", {1, 2, 3});
         },
         Kind::NoWorkbookStream,
         {},
         {}},
        {"no-bof.xls",
         [] {
             return test::CompoundWith("Book", Records().add(0x0042, {0xE4, 0x04}).bytes());
         },
         Kind::Damaged,
         {},
         0},
        {"cut-in-a-record.xls",
         [] {
             std::vector<std::uint8_t> stream = test::OneSheetStream(false, {}, {});
             stream.resize(stream.size() - 2);
             stream.push_back(0x0A);
             stream.push_back(0x00);
             stream.push_back(0x10); // a header that claims 16 bytes more
             return test::CompoundWith("Book", stream);
         },
         Kind::Damaged,
         "T",
         {}},
        {"label-longer-than-record.xls", [label] { return Biff5(label(10, 3)); }, Kind::Damaged, "T", {}},
        {"sheet-offset-not-at-bof.xls", [] { return WithSheetOffset(30); }, Kind::BadSheetOffset, "T", 12},
        {"sheet-offset-in-globals.xls", [] { return WithSheetOffset(0); }, Kind::BadSheetOffset, "T", 12},
        {"mulrk-wrong-length.xls",
         [] {
             // The body has 14 bytes: row, first column and last column take 6, and the 8 left are
             // no multiple of the 6 that each cell of the run needs.
             return Biff5(Records().add(0x00BD, Cat({Le16(0), Le16(0), Le16(15), Le32(2), Le16(15), Le16(0)})));
         },
         Kind::Damaged,
         "T",
         {}},
        {"sst-index-missing.xls",
         [] {
             // The table holds one string, at index 0, and the cell asks for index 1.
             Records globals;
             globals.add(0x00FC, Cat({Le32(1), Le32(1), Le16(1), {0}, {'a'}}));
             Records sheet;
             sheet.add(0x00FD, Cat({Le16(0), Le16(0), Le16(15), Le32(1)}));
             return test::CompoundWith("Workbook", test::OneSheetStream(true, globals, sheet));
         },
         Kind::Damaged,
         "T",
         {}},
        {"sst-shorter-than-its-count.xls",
         [] {
             // Three strings declared, one stored. The fault is in the globals, so no sheet is
             // expected in the error.
             Records globals;
             globals.add(0x00FC, Cat({Le32(3), Le32(3), Le16(1), {0}, {'a'}}));
             return test::CompoundWith("Workbook", test::OneSheetStream(true, globals, {}));
         },
         Kind::Damaged,
         {},
         {}},
    };
}

TEST(WorkbookErrors, BadFilesGiveTypedErrorsThatNameTheFileAndPlace)
{
    for (const ErrorCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const WorkbookError e = ErrorOf(c.bytes(), c.name);
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.file(), c.name);
        EXPECT_NE(std::string(e.what()).find("„" + c.name + "“"), std::string::npos) << e.what();
        // Compared even when the case names no sheet: then the error must not name one either.
        EXPECT_EQ(e.sheet(), c.sheet) << e.what();
        if (!c.sheet.empty()) {
            EXPECT_NE(std::string(e.what()).find("Tabelle „" + c.sheet + "“"), std::string::npos) << e.what();
        }
        if (c.offset) {
            EXPECT_EQ(e.streamOffset(), c.offset) << e.what();
            EXPECT_NE(std::string(e.what()).find("Position " + std::to_string(*c.offset)), std::string::npos)
                << e.what();
        }
    }
}

TEST(WorkbookErrors, EveryCutOfAWorkbookFailsCleanlyOrReads)
{
    // Cut the stream at every length: the reader either reads what it can vouch for or
    // reports a damaged workbook; nothing else (the sanitizer build watches the reads).
    const std::vector<std::uint8_t> stream = test::StreamOf(
        WorkbookDocument::createBiff5({{"A", {{CellContent::textCell("ZC"), CellContent::numberCell(1)}}},
                                       {"B", {{CellContent::textCell("Größe")}}}})
            .toBytes(),
        "Book");
    // Lengths from 0 to one byte short of the whole stream, each cut put into a complete compound
    // file, so that the fault lies in the records and not in the container. Reading such a cut
    // without an error counts as a failure.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
        try {
            WorkbookDocument::fromBytes(test::CompoundWith("Book", cut), "cut.xls");
            ADD_FAILURE() << "a stream cut to " << length << " bytes was read";
        } catch (const WorkbookError& e) {
            // BadSheetOffset is allowed too, since a cut can leave a BOUNDSHEET whose sheet is
            // gone.
            EXPECT_TRUE(e.kind() == Kind::Damaged || e.kind() == Kind::BadSheetOffset) << length << ": " << e.what();
        }
    }
}

} // namespace
} // namespace lum
