#include "eprom/replacing_file.hpp"

namespace lum {
namespace {

template <typename Call>
auto AsEpromFailure(Call call)
{
    try {
        return call();
    } catch (const FileError& error) {
        throw EpromError::fileFailed(error);
    }
}

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, const FileCalls& calls)
    : target_(std::move(target)), file_(AsEpromFailure([&] { return AtomicFileWriter(target_.string(), calls); }))
{}

void ReplacingFile::write(std::span<const std::uint8_t> bytes)
{
    AsEpromFailure([&] { file_.write(bytes); });
}

void ReplacingFile::commit()
{
    AsEpromFailure([&] { file_.commit(); });
}

} // namespace lum
