/*
 * Passes the workbook's file access on to the common file module and turns each FileError that
 * comes out of it into a WorkbookError. Every call runs inside AsWorkbookFailure, so callers need
 * to handle only one family of errors for a file failure.
 */
#include "tables/workbook_file.hpp"

namespace lum {
namespace {

WorkbookError::Kind WorkbookKindOf(FileError::Kind kind)
{
    using Kind = FileError::Kind;
    switch (kind) {
    case Kind::Missing: return WorkbookError::Kind::FileMissing;
    case Kind::NotAFile:
    case Kind::NotReadable:
    case Kind::TooLarge: return WorkbookError::Kind::ReadFailed;
    case Kind::ReadOnly: return WorkbookError::Kind::ReadOnly;
    case Kind::DiskFull: return WorkbookError::Kind::DiskFull;
    case Kind::Busy: return WorkbookError::Kind::Busy;
    // These two leave the switch for the return below, which also gives a result for a value
    // outside the enumeration.
    case Kind::WriteFailed:
    case Kind::DirectoryNotSynced: break;
    }
    return WorkbookError::Kind::WriteFailed;
}

// Only FileError is translated; other exceptions pass through unchanged. Returning the call's
// result also works for a call that returns void, as in WorkbookFileSource::read.
template <typename Call>
auto AsWorkbookFailure(Call call)
{
    try {
        return call();
    } catch (const FileError& error) {
        throw ToWorkbookError(error);
    }
}

} // namespace

WorkbookError ToWorkbookError(const FileError& error)
{
    return WorkbookError(WorkbookKindOf(error.kind()), error.file(), error.message("Die Arbeitsmappe"));
}

FileImage ReadWorkbookFile(const std::string& path, const FileCalls& calls)
{
    return AsWorkbookFailure([&] { return ReadWholeFile(path, kWorkbookSizeLimit, calls); });
}

std::optional<FileIdentity> CurrentWorkbookIdentity(const std::string& path, const FileCalls& calls)
{
    return AsWorkbookFailure([&] { return CurrentFileIdentity(path, calls); });
}

std::optional<FileIdentity> ReplaceWorkbookIfUnchanged(const std::string& path,
                                                       const std::function<void(const PlacedByteSink&)>& write,
                                                       const StillAsRead& stillAsRead, const FileCalls& calls)
{
    return AsWorkbookFailure([&] {
        AtomicFileWriter writer(path, calls);
        // The sink refers to the local writer, so write must not keep it beyond its call. If write
        // throws, the commit is never reached.
        write([&](std::uint64_t offset, std::span<const std::uint8_t> bytes) { writer.writeAt(offset, bytes); });
        return writer.commitIfUnchanged(stillAsRead);
    });
}

// Opening happens in the initializer, so the translation has to wrap it there; the constructor's
// body would be too late.
WorkbookFileSource::WorkbookFileSource(const std::string& path, const FileCalls& calls)
    : file_(AsWorkbookFailure([&] { return OpenedFile(path, kWorkbookSizeLimit, calls); }))
{}

void WorkbookFileSource::read(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    AsWorkbookFailure([&] { file_.readAt(offset, into); });
}

FileImage WorkbookFileSource::readWhole() const
{
    return AsWorkbookFailure([&] { return file_.readWhole(); });
}

} // namespace lum
