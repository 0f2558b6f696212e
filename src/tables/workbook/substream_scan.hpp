#pragma once

#include "tables/workbook/biff_records.hpp"
#include "tables/workbook/workbook_stream.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum {

// Turns the records of a sheet's own level (not those of a chart inside it) into cells:
// where each cell record keeps its value, and which formula a STRING gives its text. The
// scan of a sheet and the lookup of a row's cells both read cells through it, so that a
// lookup finds exactly what the scan checked. Throws WorkbookError (Damaged) with
// positions counted from streamPosition; a lookup over checked bytes never does.
// Its decoding members are defined inline in substream_scan.cpp, whose scan and row
// lookup are its only users: the scan of a large sheet runs through them per record.
class CellDecoder {
public:
    // checkTexts: read every text that does not lie plainly in its record through, also
    // over CONTINUE records (the scan does; a lookup over checked bytes need not).
    CellDecoder(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes, const std::string& sheetName,
                std::uint64_t streamPosition, bool checkTexts);

    // Appends the cells of one record to cells; a STRING fills in the formula cell it
    // belongs to. True for a record that gives a cell, with the cell's row in row (a
    // STRING: its formula's row).
    bool take(const biff::RecordHeader& h, std::vector<CellRef>& cells, std::uint16_t& row);
    // The caller emptied cells: a formula still waiting for its STRING keeps its row, but
    // has no cell left to fill in.
    void cellsCleared() { pendingIndex_ = kNone; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    [[noreturn]] void damaged(const std::string& what, std::size_t at) const;
    const std::uint8_t* body(const biff::RecordHeader& h) const { return bytes_.data() + h.bodyOffset(); }
    void checkText(const biff::RecordHeader& h, std::size_t pos) const;
    void readCell(const biff::RecordHeader& h, CellRef& cell, std::size_t index);
    void readFormulaResult(const biff::RecordHeader& h, CellRef& cell, std::size_t index);
    std::uint16_t takeMultiple(const biff::RecordHeader& h, std::vector<CellRef>& cells);
    bool takeFormulaString(const biff::RecordHeader& h, std::vector<CellRef>& cells, std::uint16_t& row);

    const WorkbookStream& workbook_;
    std::span<const std::uint8_t> bytes_;
    const std::string& sheetName_;
    std::uint64_t streamPosition_;
    bool checkTexts_;
    // The formula whose text a following STRING holds: its row, and its place in cells.
    bool pending_ = false;
    std::uint16_t pendingRow_ = 0;
    std::size_t pendingIndex_ = kNone;
};

// Scans one substream starting at bytes[0] (its BOF) up to its own EOF, builds its cell
// index (see Substream) and returns the offset just past the EOF. expectedSize (the bytes
// up to the next substream) only sizes the index when it holds every cell. Throws
// WorkbookError (Damaged) with positions counted from streamPosition.
std::size_t ScanSubstream(const WorkbookStream& workbook, std::span<const std::uint8_t> bytes, Substream& sheet,
                          std::uint64_t streamPosition, std::size_t expectedSize);

// The cells of one row of a sheet indexed by row spans, in record order, appended to cells.
void DecodeRow(const WorkbookStream& workbook, const Substream& sheet, std::size_t row, std::vector<CellRef>& cells);

} // namespace lum
