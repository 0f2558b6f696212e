#pragma once

#include "tables/workbook/cell_content.hpp"
#include "tables/workbook/compound_file.hpp"
#include "tables/workbook/workbook_error.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lum {

// Where the value of a cell is stored.
enum class CellSource : std::uint8_t {
    Blank,
    Ascii,       // ASCII text wholly inside its record: value = offset of the characters, valuePos = count
    Text8,       // 8-bit text in the code page
    TextUnicode, // BIFF8 unicode string
    SstText,
    Rk,
    Number,
    Boolean,
    Error,
    EmptyText
};

// One cell of a sheet's index: a few numbers that point into the sheet's bytes.
struct CellRef {
    std::uint16_t row = 0;
    std::uint16_t column = 0;
    CellSource source = CellSource::Blank;
    std::uint16_t valuePos = 0; // Text8/TextUnicode: position of the string in the record's body
    std::uint32_t value = 0;    // Ascii: offset of the characters; Text8/TextUnicode: offset of the
                                // record holding the string; Rk/Number: offset of the value;
                                // SstText: string index; Boolean/Error: the code
};

struct WorkbookStream;

// One substream (BOF ... EOF) that a BOUNDSHEET names, with the bytes up to the next one.
struct Substream {
    std::string name; // UTF-8
    bool worksheet = false;
    // BOF ... EOF: a part of the stream as read, until a write gives the sheet its own bytes.
    std::span<const std::uint8_t> bytes() const
    {
        return own_ ? std::span<const std::uint8_t>(ownBytes_)
                    : std::span<const std::uint8_t>(read_->data() + readStart_, readLength_);
    }
    void share(std::shared_ptr<const std::vector<std::uint8_t>> stream, std::size_t start, std::size_t length)
    {
        read_ = std::move(stream);
        readStart_ = start;
        readLength_ = length;
        forgetDecodedRows();
    }
    void replaceBytes(std::vector<std::uint8_t> bytes)
    {
        ownBytes_ = std::move(bytes);
        own_ = true;
        read_.reset();
        forgetDecodedRows();
    }
    std::vector<std::uint8_t> trailer; // anything between this substream and the next
    std::uint32_t basePosition = 0;    // stream position the absolute offsets in INDEX assume
    std::optional<std::uint32_t> indexRecord;
    // The cell index. Where the rows of the cell records never go backwards (as every
    // spreadsheet program writes them), only where each row's records lie is kept: the
    // records of row r are those from offset rowStarts[r] up to rowStarts[r + 1] in bytes(),
    // among other records, and a lookup decodes them. Otherwise every cell is in cells,
    // sorted by row, then column, and row r's are cells[rowStarts[r]] ... cells[rowStarts[r + 1] - 1].
    // Both have rowCount + 1 row starts (none for a sheet without cells).
    bool cellsByRow = true;
    std::vector<CellRef> cells;
    std::vector<std::uint32_t> rowStarts;
    std::size_t rowCount = 0;
    std::size_t columnCount = 0;
    std::vector<std::size_t> boundSheetFields; // offsets in the globals of the position fields

    // The cells of a row, sorted by column (several for a column in record order), valid
    // until the next call. Rows by their records are decoded on demand, and each row read
    // is kept, so that a row read again (a table is read field by field, and more than
    // once) is not decoded again; only the rows read cost memory. That makes lookups share
    // state: a workbook is never read from several threads at once (the program reads and
    // writes it on one thread). A copy of the sheet starts without the decoded rows.
    std::span<const CellRef> rowCells(const WorkbookStream& workbook, std::size_t row) const;
    void forgetDecodedRows() const { decoded_ = {}; }

private:
    static constexpr std::uint32_t kNotDecoded = static_cast<std::uint32_t>(-1);
    // The rows decoded so far: a cache of the bytes, so a copy (the sheet kept while a
    // write is tentative) need not hold it twice.
    struct DecodedRows {
        struct Row {
            std::uint32_t first = kNotDecoded; // in cells
            std::uint32_t count = 0;
        };
        std::vector<Row> rows; // up to the highest row read
        std::vector<CellRef> cells;

        DecodedRows() = default;
        DecodedRows(DecodedRows&&) noexcept = default;
        DecodedRows& operator=(DecodedRows&&) noexcept = default;
        DecodedRows(const DecodedRows&) {}
        DecodedRows& operator=(const DecodedRows&)
        {
            rows.clear();
            cells.clear();
            return *this;
        }
    };
    mutable DecodedRows decoded_;
    std::shared_ptr<const std::vector<std::uint8_t>> read_; // never changed, so copies may share it
    std::size_t readStart_ = 0;
    std::size_t readLength_ = 0;
    std::vector<std::uint8_t> ownBytes_;
    bool own_ = false;
};

// A workbook stream ("Book" or "Workbook") taken apart into its globals and substreams.
struct WorkbookStream {
    std::string streamName;
    std::string fileName;
    bool biff8 = false;
    bool indexByRows = false; // see CellIndexing
    std::uint16_t codePage = 1252;
    std::vector<std::uint8_t> globals; // stream start up to the first substream
    std::vector<std::string> sharedStrings;
    std::vector<Substream> substreams; // in stream order
    std::vector<std::size_t> sheets;   // worksheets in workbook order, as indexes into substreams

    // The cell a lookup reads: of several records for it, the last. Valid until the next
    // lookup in the sheet; nothing for an empty cell.
    const CellRef* findCell(std::size_t sheet, std::size_t row, std::size_t column) const;
    CellContent content(const Substream& sheet, const CellRef& cell) const;
    // The stream with every sheet where it now lands, handed to a sink piece by piece so
    // that it is never held whole besides the file made of it.
    std::size_t assembledSize() const;
    void assembleInto(const ByteSink& sink) const;

    // Message helpers: "Datenstrom „Book“, Position 123".
    [[noreturn]] void fail(WorkbookError::Kind kind, const std::string& what, std::uint64_t offset,
                           const std::string& sheet = {}) const;
};

// Throws WorkbookError (Damaged, BadSheetOffset) for anything it cannot read safely.
WorkbookStream ParseWorkbookStream(std::vector<std::uint8_t> stream, const std::string& streamName,
                                   const std::string& fileName, CellIndexing indexing = CellIndexing::BySize);

// (Re)builds the cell index of a substream from its bytes. Throws WorkbookError (Damaged)
// with positions counted from streamPosition.
void IndexSubstream(const WorkbookStream& workbook, Substream& sheet, std::uint64_t streamPosition);

} // namespace lum
