#include "eprom/cli/dump_file.hpp"

#include "common/lum_error.hpp"
#include "common/system_error_text.hpp"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lum {
namespace {

[[noreturn]] void refuse(const std::string& path, int error)
{
    if (error == ENOENT)
        throw LumError("Der Abzug „" + path + "“ ist nicht vorhanden.");
    throw LumError("Der Abzug „" + path + "“ kann nicht gelesen werden: " + SystemErrorText(error) + ".");
}

} // namespace

std::vector<std::uint8_t> ReadDumpFile(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        refuse(path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(descriptor);
            refuse(path, error);
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(descriptor);
    return bytes;
}

} // namespace lum
