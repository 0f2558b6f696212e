#pragma once

#include "tables/workbook/cell_content.hpp"
#include "tables/workbook/compound_file.hpp"
#include "tables/workbook/workbook_error.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// An Excel workbook (BIFF5/BIFF7 stream "Book" or BIFF8 stream "Workbook" inside an
// OLE2 compound file) held in memory. Cell writes change only the written cells: every
// other record and stream is written back byte for byte, with the offsets the change
// moves fixed up. A file with both streams gets each write in both.
// Reads of one document share the row they decoded last, so a document is read from one
// thread at a time (as the program does; copies are independent).
class WorkbookDocument {
public:
    // Parses a whole file image. Throws WorkbookError (never crashes, whatever the bytes);
    // fileName only serves the messages.
    // indexing: how the sheets find their cells (the default suits every file).
    static WorkbookDocument fromBytes(std::span<const std::uint8_t> file, const std::string& fileName,
                                      CellIndexing indexing = CellIndexing::BySize);
    // The same for an image the caller gives up: it is freed once the container is read,
    // before the cells are indexed, so that a large file is not held twice.
    static WorkbookDocument fromBytes(std::vector<std::uint8_t>&& file, const std::string& fileName,
                                      CellIndexing indexing = CellIndexing::BySize);
    // The same, reading from the source only what the container needs: no image of the
    // file is held. What the source throws passes on.
    static WorkbookDocument fromSource(const ByteSource& file, const std::string& fileName,
                                       CellIndexing indexing = CellIndexing::BySize);

    // A new, valid BIFF5 workbook (CODEPAGE 1252, fonts, XFs, styles, one BOUNDSHEET and
    // per sheet DIMENSIONS, WINDOW2 and the cells) in a compound file with stream "Book".
    static WorkbookDocument createBiff5(const std::vector<NewSheet>& sheets);

    WorkbookDocument(WorkbookDocument&&) noexcept;
    WorkbookDocument& operator=(WorkbookDocument&&) noexcept;
    WorkbookDocument(const WorkbookDocument&);
    WorkbookDocument& operator=(const WorkbookDocument&);
    ~WorkbookDocument();

    // The whole compound file with every edit applied.
    std::vector<std::uint8_t> toBytes() const;
    // The same handed to a sink as it is made; returns its size. What the sink throws
    // passes on.
    std::uint64_t writeTo(const PlacedByteSink& sink) const;

    std::vector<std::string> sheetNames() const; // UTF-8, in workbook order
    std::optional<std::size_t> findSheet(std::string_view name) const;
    std::size_t rowCount(std::size_t sheet) const;    // index of the last row with a cell + 1
    std::size_t columnCount(std::size_t sheet) const; // index of the last column with a cell + 1
    CellContent cell(std::size_t sheet, std::size_t row, std::size_t column) const;

    // Writes a text cell (UTF-8; stored in the workbook's code page). The new cell keeps
    // the cell's own formatting (XF) where it had one. A text that some stream cannot
    // hold is refused before any stream changes: UnstorableText when a BIFF5 stream lacks
    // a character (also in a file that has a BIFF8 stream besides), WorkbookError
    // WriteFailed for a cell beyond the format or a text too long or not UTF-8.
    void setText(std::size_t sheet, std::size_t row, std::size_t column, std::string_view utf8);

    // Many text cells of one sheet at once, at the cost of one: the sheet is taken apart
    // and joined once. All are checked before anything changes; a cell given twice takes
    // the last text.
    struct CellWrite {
        std::size_t row;
        std::size_t column;
        std::string_view utf8;
    };
    void setTexts(std::size_t sheet, std::span<const CellWrite> cells);
    // Throw what setText or setTexts would throw for these writes, and change nothing.
    void checkText(std::size_t sheet, std::size_t row, std::size_t column, std::string_view utf8) const;
    void checkTexts(std::size_t sheet, std::span<const CellWrite> cells) const;

    // Writes that may have to be taken back (a save that fails): after beginTentative(),
    // the sheets that writes replace are kept until keepTentative() drops them or
    // takeBackTentative() puts them back, which leaves the document as it was before.
    void beginTentative();
    void keepTentative();
    void takeBackTentative() noexcept;

private:
    struct Impl;
    explicit WorkbookDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace lum
