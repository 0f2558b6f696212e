/*
 * Reads a whole dump file within the size limit and turns a failed read into a LumError with
 * German text.
 */
#include "eprom/cli/dump_file.hpp"

#include "common/file_error.hpp"
#include "common/file_read.hpp"
#include "common/lum_error.hpp"

namespace lum {

std::vector<std::uint8_t> ReadDumpFile(const std::string& path)
{
    try {
        return ReadWholeFile(path, kDumpFileSizeLimit).bytes;
    } catch (const FileError& error) {
        throw LumError(error.message("Der Abzug"));
    }
}

} // namespace lum
