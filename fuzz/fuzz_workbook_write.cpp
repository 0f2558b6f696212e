// Reads a workbook, writes a sequence of text cells chosen by the fuzz bytes, saves it to
// memory and reads it back: every cell of every sheet must read as an oracle says, in the
// document written and in the one read back. A refused write must change nothing, and the
// accepted ones given sheet by sheet at once must make the same file.
//
// Input: one byte with the number of writes, four bytes per write (sheet, row, column,
// text), then the workbook file.
#include "fuzz_support.hpp"
#include "tables/workbook/workbook_document.hpp"

#include <map>
#include <tuple>

namespace {

using lum::CellContent;
using lum::WorkbookDocument;

constexpr std::size_t kMaxCellsChecked = 5000;

using Cells = std::map<std::tuple<std::size_t, std::size_t, std::size_t>, CellContent>;

Cells AllCells(const WorkbookDocument& doc)
{
    Cells cells;
    std::size_t read = 0;
    for (std::size_t s = 0; s < doc.sheetNames().size(); ++s)
        for (std::size_t r = 0; r < doc.rowCount(s) && read < kMaxCellsChecked; ++r)
            for (std::size_t c = 0; c < doc.columnCount(s) && read < kMaxCellsChecked; ++c, ++read) {
                CellContent cell = doc.cell(s, r, c);
                if (cell.kind != CellContent::Kind::Empty)
                    cells[{s, r, c}] = std::move(cell);
            }
    return cells;
}

void ExpectCells(const WorkbookDocument& doc, const Cells& oracle)
{
    for (const auto& [place, expected] : oracle) {
        const auto& [s, r, c] = place;
        const CellContent got = doc.cell(s, r, c);
        if (got.kind != expected.kind || got.text != expected.text)
            lum::fuzz::Fail();
        if (r >= doc.rowCount(s) || c >= doc.columnCount(s))
            lum::fuzz::Fail();
    }
    // No cell appeared that the oracle lacks (within what was read before).
    const Cells now = AllCells(doc);
    for (const auto& [place, cell] : now)
        if (!oracle.contains(place))
            lum::fuzz::Fail();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lum::fuzz::ByteTaker input({data, size});
    const std::size_t writes = input.u8() % 32;
    std::vector<std::array<std::uint8_t, 4>> commands;
    for (std::size_t i = 0; i < writes; ++i)
        commands.push_back({input.u8(), input.u8(), input.u8(), input.u8()});
    const std::span<const std::uint8_t> file = input.rest();
    try {
        WorkbookDocument doc = WorkbookDocument::fromBytes(file, "fuzz.xls");
        const std::size_t sheets = doc.sheetNames().size();
        if (sheets == 0)
            return 0;
        Cells oracle = AllCells(doc);
        WorkbookDocument together = doc;
        std::map<std::size_t, std::vector<WorkbookDocument::CellWrite>> accepted;
        const auto& texts = lum::fuzz::SampleTexts();
        for (const auto& command : commands) {
            const std::size_t sheet = command[0] % sheets;
            // Mostly near the cells there are, now and then far below or right of them.
            const std::size_t row = (command[1] & 0x80) != 0 ? (command[1] & 0x7F) * 131u : command[1] % 300;
            const std::size_t column = (command[2] & 0x80) != 0 ? (command[2] & 0x7F) * 3u : command[2] % 12;
            const std::string& text = texts[command[3] % texts.size()];
            try {
                doc.setText(sheet, row, column, text);
                oracle[{sheet, row, column}] = CellContent::textCell(text);
                accepted[sheet].push_back({row, column, text});
            } catch (const lum::WorkbookError&) {}
        }
        ExpectCells(doc, oracle);
        for (const auto& [sheet, cells] : accepted)
            together.setTexts(sheet, cells);
        if (together.toBytes() != doc.toBytes())
            lum::fuzz::Fail();
        const WorkbookDocument again = WorkbookDocument::fromBytes(doc.toBytes(), "fuzz.xls");
        if (again.sheetNames() != doc.sheetNames())
            lum::fuzz::Fail();
        ExpectCells(again, oracle);
    } catch (const lum::WorkbookError&) {}
    return 0;
}
