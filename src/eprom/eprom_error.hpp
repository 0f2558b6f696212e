#pragma once

#include "common/file_error.hpp"
#include "common/lum_error.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace lum {

// A failure of an EPROM image run. what() is a complete German message for a message
// box or the command line; it names the table, character and column, or the file.
class EpromError : public LumError {
public:
    enum class Kind {
        SheetMissing,        // the workbook has no sheet for a bank's letter
        ShortTable,          // a table holds fewer than 256 records
        FieldOutOfRange,     // a code text whose value is not a byte ("100", "FFFF")
        CreateFailed,        // the image file cannot be created
        WriteFailed,         // writing the image file failed
        ReplaceFailed,       // the finished image cannot be put in place of the old one
        DirectorySyncFailed, // the image is in place, but its directory did not reach the disk
    };

    static EpromError sheetMissing(char letter, const std::string& workbookFile);
    static EpromError shortTable(char letter, std::size_t recordCount);
    static EpromError fieldOutOfRange(char letter, int record, int field, std::string_view text);
    // Kind is CreateFailed, WriteFailed, ReplaceFailed or DirectorySyncFailed; errorNumber
    // is the errno.
    static EpromError fileFailed(Kind kind, const std::string& file, int errorNumber);
    // The file module's failure while writing the image, by the step that failed.
    static EpromError fileFailed(const FileError& error);

    Kind kind() const { return kind_; }
    char tableLetter() const { return letter_; } // 0 when no table is concerned
    std::optional<int> record() const { return record_; }
    std::optional<int> field() const { return field_; }
    const std::string& file() const { return file_; }

private:
    EpromError(Kind kind, const std::string& message) : LumError(message), kind_(kind) {}

    Kind kind_;
    char letter_ = 0;
    std::optional<int> record_;
    std::optional<int> field_;
    std::string file_;
};

} // namespace lum
