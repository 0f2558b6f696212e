#include "convert/codecs/codec_implementations.hpp"

#include "common/lum_error.hpp"
#include "common/system_error_text.hpp"
#include "convert/srecord_motorola_output.hpp"

#include <srecord/output/file/intel.h>
#include <srecord/record.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace lum {
namespace {

constexpr std::size_t kTwoByteAddressSpace = 0x10000;

// The writers of libsrecord write to a named file. They get an in-memory file, so that
// only our own writer touches the disk and a failure there is ours to report.
class MemoryFile {
public:
    MemoryFile() : descriptor_(memfd_create("lum-eprom-image", MFD_CLOEXEC))
    {
        if (descriptor_ < 0)
            throw LumError(std::string("Kein Arbeitsspeicher für das Abbild: ") + SystemErrorText(errno));
    }
    ~MemoryFile() { ::close(descriptor_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string name() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

    std::vector<std::uint8_t> content() const
    {
        const off_t size = ::lseek(descriptor_, 0, SEEK_END);
        std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n <= 0)
                throw LumError(std::string("Das Abbild lässt sich nicht umwandeln: ") + SystemErrorText(errno));
            done += static_cast<std::size_t>(n);
        }
        return bytes;
    }

private:
    int descriptor_;
};

std::vector<std::uint8_t> writeWith(srecord::output::pointer (*create)(const std::string&),
                                    std::span<const std::uint8_t> image, bool withStartAddress)
{
    MemoryFile file;
    {
        srecord::output::pointer output = create(file.name());
        // Addresses of two bytes (I8HEX, S1) wherever the image fits below 64 KiB:
        // programmers that read only I8HEX refuse an extended address record (type 04)
        // even when it names segment 0.
        if (image.size() <= kTwoByteAddressSpace)
            output->address_length_set(2);
        static const char kHeader[] = "EPR-COD";
        const srecord::record header(srecord::record::type_header, 0,
                                     reinterpret_cast<const srecord::record::data_t*>(kHeader), sizeof kHeader - 1);
        output->write_header(&header);
        output->write_data(0, image.data(), image.size());
        // An S-record file ends with its start address record (S9); Intel HEX has its own
        // end record and needs none.
        if (withStartAddress) {
            const srecord::record start(srecord::record::type_execution_start_address, 0);
            output->write_execution_start_address(&start);
        }
    } // the writer puts its end record and closes the file here
    return file.content();
}

} // namespace

std::vector<std::uint8_t> codecs::FormatTextImage(std::span<const std::uint8_t> image, DumpFormat format)
{
    switch (format) {
    case DumpFormat::IntelHex: return writeWith(&srecord::output_file_intel::create, image, false);
    case DumpFormat::MotorolaSRecord: return writeWith(&srecord::output_file_motorola::create, image, true);
    case DumpFormat::Auto:
    case DumpFormat::Binary: break;
    }
    throw std::invalid_argument("FormatTextImage writes Intel HEX and S-records only");
}

} // namespace lum
