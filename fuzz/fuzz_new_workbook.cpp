// Builds a new workbook from sheets the fuzz bytes describe and reads it back: every cell
// must read as it was given, or the writer must refuse with a WorkbookError.
#include "fuzz_support.hpp"
#include "tables/workbook/workbook_document.hpp"

namespace {

using lum::CellContent;

// Turns fuzz bytes into sheets of mixed cells, writes them as a workbook in memory and compares
// the parsed result with the input. Names and texts come from fixed lists, so the bytes steer
// structure and choice, not spelling. The names include an empty one and one of 34 characters, and
// the same name can be drawn twice.
const char* const kSheetNames[] = {"A", "K", "Zeichen", "Größe", "", "a b", "0123456789012345678901234567890123"};
// New workbooks hold our own texts, all of them Windows-1252.
const char* const kCellTexts[] = {"00",   "3E", "", "Größe ändern", "ZC", "0123456789ABCDEF0123456789ABCDEF01234567",
                                  "€‚ƒ„…"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lum::fuzz::ByteTaker input({data, size});
    std::vector<lum::NewSheet> sheets(input.u8() % 6);
    for (lum::NewSheet& sheet : sheets) {
        sheet.name = kSheetNames[input.u8() % std::size(kSheetNames)];
        const std::size_t rows = input.u8() % 80;
        sheet.rows.resize(rows);
        for (auto& row : sheet.rows) {
            row.resize(input.u8() % 12);
            for (CellContent& cell : row) {
                // The remainder by 4 picks the cell type, and 3 leaves the cell as constructed.
                // The rest picks the value: 20 is a text cell with index 20 / 4 = 5, the long hex
                // string; 0x81 with a following 3 is the number 3 / 8 = 0.375.
                const std::uint8_t kind = input.u8();
                if (kind % 4 == 0)
                    cell = CellContent::textCell(kCellTexts[(kind / 4) % std::size(kCellTexts)]);
                else if (kind % 4 == 1)
                    cell = CellContent::numberCell(static_cast<double>(input.u16()) / ((kind & 0x80) != 0 ? 8.0 : 1.0));
                else if (kind % 4 == 2)
                    cell = CellContent::numberCell(-1e20 * input.u8());
            }
        }
    }
    std::vector<std::uint8_t> bytes;
    // Only building and writing may refuse. A WorkbookError from reading back is not caught, so it
    // ends the run as a failure.
    try {
        bytes = lum::WorkbookDocument::createBiff5(sheets).toBytes();
    } catch (const lum::WorkbookError&) {
        return 0; // refused: nothing more to check
    }
    {
        const lum::WorkbookDocument back = lum::WorkbookDocument::fromBytes(bytes, "new.xls");
        if (back.sheetNames().size() != sheets.size())
            lum::fuzz::Fail();
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            if (back.sheetNames()[s] != sheets[s].name)
                lum::fuzz::Fail();
            for (std::size_t r = 0; r < sheets[s].rows.size(); ++r)
                for (std::size_t c = 0; c < sheets[s].rows[r].size(); ++c) {
                    const CellContent& given = sheets[s].rows[r][c];
                    const CellContent got = back.cell(s, r, c);
                    // Numbers are compared through their text form, not as doubles.
                    if (got.kind != given.kind || got.text != given.text)
                        lum::fuzz::Fail();
                }
        }
    }
    return 0;
}
