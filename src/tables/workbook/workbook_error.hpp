#pragma once

#include "common/lum_error.hpp"

#include <cstdint>
#include <optional>
#include <string>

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
    };

    WorkbookError(Kind kind, std::string file, const std::string& message,
                  std::string sheet = {}, std::optional<std::uint64_t> streamOffset = {})
        : LumError(message), kind_(kind), file_(std::move(file)), sheet_(std::move(sheet)),
          streamOffset_(streamOffset)
    {
    }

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

} // namespace lum
