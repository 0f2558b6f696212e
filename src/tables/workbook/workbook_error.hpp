#pragma once

#include "common/lum_error.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lum {

// A failure to read or write the character workbook. what() is a complete German
// message for a message box; it names the file, and the sheet or stream offset where
// one applies.
class WorkbookError : public LumError {
public:
    enum class Kind {
        FileMissing,      // no file at the path
        NotCompoundFile,  // not an OLE2 compound file (also an empty file)
        NoWorkbookStream, // neither a "Book" nor a "Workbook" stream
        Damaged,          // truncated or damaged records, strings or container
        BadSheetOffset,   // a BOUNDSHEET points outside the stream or not at a sheet
        SheetMissing,     // the sheet a cursor asks for is not in the workbook
        FieldMissing,     // a sheet lacks one of the fields "ZC", "00" ... "07"
        ReadFailed,       // the file exists but cannot be read (permissions, I/O error)
        ReadOnly,         // file or directory not writable
        DiskFull,         // no space left while saving
        WriteFailed,      // any other failure while saving
        TextNotStorable,  // a text holds characters the workbook's code page has no code for
        KeptChanging,     // another program changed the file during every attempt to save
        Busy,             // another LUM program held the workbook's lock too long
    };

    WorkbookError(Kind kind, std::string file, const std::string& message, std::string sheet = {},
                  std::optional<std::uint64_t> streamOffset = {})
        : LumError(message), kind_(kind), file_(std::move(file)), sheet_(std::move(sheet)), streamOffset_(streamOffset)
    {}

    Kind kind() const { return kind_; }
    const std::string& file() const { return file_; }
    const std::string& sheet() const { return sheet_; }
    std::optional<std::uint64_t> streamOffset() const { return streamOffset_; }

private:
    Kind kind_;
    std::string file_;
    std::string sheet_;
    std::optional<std::uint64_t> streamOffset_;
};

// A text cell that cannot be written because the workbook stores its texts in Windows-1252
// (BIFF5) and the text holds characters that code page lacks. Refused before anything
// changed. place names the cell for the user ("Zelle D66", "Zeichen 65, Feld „03“").
class UnstorableText : public WorkbookError {
public:
    UnstorableText(std::string file, std::string sheet, std::vector<char32_t> characters, const std::string& place);

    // Each character once, in the order of the text.
    const std::vector<char32_t>& characters() const { return characters_; }

private:
    std::vector<char32_t> characters_;
};

} // namespace lum
