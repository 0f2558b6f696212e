#pragma once

#include "common/atomic_file.hpp"
#include "common/file_calls.hpp"
#include "common/file_error.hpp"
#include "common/file_identity.hpp"
#include "common/file_read.hpp"
#include "common/temporary_file.hpp"
#include "tables/workbook/compound_file.hpp"
#include "tables/workbook/workbook_error.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace lum {

// The largest file read as a workbook. The 26 tables of LUM-COD take a few hundred
// kilobytes; a file far larger is no character workbook and is not taken into memory.
inline constexpr std::uint64_t kWorkbookSizeLimit = 64 * 1024 * 1024;

// A failure of the file module as a failure of the workbook: the same message, told of
// "Die Arbeitsmappe", with kind FileMissing, ReadFailed (also a directory or a file too
// large), ReadOnly, DiskFull or WriteFailed (also a directory that did not reach the disk).
WorkbookError ToWorkbookError(const FileError& error);

// The file module's reading, looking and replacing for the workbook, throwing
// WorkbookError as ToWorkbookError tells.
FileImage ReadWorkbookFile(const std::string& path, const FileCalls& calls = SystemFileCalls());
std::optional<FileIdentity> CurrentWorkbookIdentity(const std::string& path,
                                                    const FileCalls& calls = SystemFileCalls());
// The workbook file replaced by what `write` makes into the sink it is given, straight
// into the new file beside the old one.
std::optional<FileIdentity> ReplaceWorkbookIfUnchanged(const std::string& path,
                                                       const std::function<void(const PlacedByteSink&)>& write,
                                                       const StillAsRead& stillAsRead,
                                                       const FileCalls& calls = SystemFileCalls());

// The workbook file held open, read where the codec asks (no image of it is taken).
class WorkbookFileSource : public ByteSource {
public:
    explicit WorkbookFileSource(const std::string& path, const FileCalls& calls = SystemFileCalls());
    const std::string& path() const { return file_.path(); }
    const FileIdentity& identity() const { return file_.identity(); }
    std::uint64_t size() const override { return file_.size(); }
    void read(std::uint64_t offset, std::span<std::uint8_t> into) const override;
    FileImage readWhole() const;

private:
    OpenedFile file_;
};

} // namespace lum
