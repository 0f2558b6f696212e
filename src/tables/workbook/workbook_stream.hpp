#pragma once

#include "tables/workbook/workbook_document.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lum {

// Where the value of a cell is stored.
enum class CellSource : std::uint8_t { Blank, Text8, TextUnicode, SstText, Rk, Number, Boolean, Error, EmptyText };

// One cell of a sheet's index: a few numbers that point into the sheet's bytes.
struct CellRef {
    std::uint32_t row = 0;
    std::uint16_t column = 0;
    CellSource source = CellSource::Blank;
    std::uint32_t record = 0;    // offset of the cell record in the sheet bytes
    std::uint32_t value = 0;     // text: offset of the record holding it; Rk/Number: offset of the
                                 // value; SstText: string index; Boolean/Error: the code
    std::uint16_t valuePos = 0;  // text: position of the string in that record's body
};

// One substream (BOF ... EOF) that a BOUNDSHEET names, with the bytes up to the next one.
struct Substream {
    std::string name; // UTF-8
    bool worksheet = false;
    std::vector<std::uint8_t> bytes;   // BOF ... EOF
    std::vector<std::uint8_t> trailer; // anything between this substream and the next
    std::uint32_t basePosition = 0;    // stream position the absolute offsets in INDEX assume
    std::optional<std::uint32_t> indexRecord;
    std::vector<CellRef> cells; // sorted by row, then column
    std::size_t rowCount = 0;
    std::size_t columnCount = 0;
    std::vector<std::size_t> boundSheetFields; // offsets in the globals of the position fields
};

// A workbook stream ("Book" or "Workbook") taken apart into its globals and substreams.
struct WorkbookStream {
    std::string streamName;
    std::string fileName;
    bool biff8 = false;
    std::uint16_t codePage = 1252;
    std::vector<std::uint8_t> globals; // stream start up to the first substream
    std::vector<std::string> sharedStrings;
    std::vector<Substream> substreams; // in stream order
    std::vector<std::size_t> sheets;   // worksheets in workbook order, as indexes into substreams

    const CellRef* findCell(std::size_t sheet, std::size_t row, std::size_t column) const;
    CellContent content(const Substream& sheet, const CellRef& cell) const;
    std::vector<std::uint8_t> assemble() const;

    // Message helpers: "Datenstrom „Book“, Position 123".
    [[noreturn]] void fail(WorkbookError::Kind kind, const std::string& what, std::uint64_t offset,
                           const std::string& sheet = {}) const;
};

// Throws WorkbookError (Damaged, BadSheetOffset) for anything it cannot read safely.
WorkbookStream ParseWorkbookStream(std::span<const std::uint8_t> stream, const std::string& streamName,
                                   const std::string& fileName);

// (Re)builds the cell index of a substream from its bytes. Throws WorkbookError (Damaged)
// with positions counted from streamPosition.
void IndexSubstream(const WorkbookStream& workbook, Substream& sheet, std::uint64_t streamPosition);

} // namespace lum
