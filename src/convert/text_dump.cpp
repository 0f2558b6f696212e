#include "convert/text_dump.hpp"

#include "convert/codecs/codec_implementations.hpp"

#include "common/eprom_type.hpp"
#include "common/system_error_text.hpp"
#include "convert/convert_error.hpp"
#include "convert/srecord_motorola_input.hpp"
#include "convert/srecord_reports.hpp"

#include <srecord/input/file/intel.h>
#include <srecord/record.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include <sys/mman.h>
#include <unistd.h>

namespace lum {
namespace {

constexpr EpromType kLargest(EpromType::kTypeCount - 1);
constexpr std::size_t kLargestImage = kLargest.imageSize();

// libsrecord reads only from named files. The dump's bytes go into an in-memory file,
// so that the reader never touches the disk.
class InMemoryFile {
public:
    InMemoryFile(std::span<const std::uint8_t> bytes, const std::string& fileName)
        : descriptor_(memfd_create("lum-eprom-dump", MFD_CLOEXEC))
    {
        if (descriptor_ < 0)
            throw ConvertError("Die Datei „" + fileName + "“ lässt sich nicht lesen: " + SystemErrorText(errno) + ".");
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int error = errno;
                ::close(descriptor_);
                throw ConvertError("Die Datei „" + fileName + "“ lässt sich nicht lesen: " + SystemErrorText(error)
                                   + ".");
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ~InMemoryFile() { ::close(descriptor_); }
    InMemoryFile(const InMemoryFile&) = delete;
    InMemoryFile& operator=(const InMemoryFile&) = delete;

    std::string name() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

private:
    int descriptor_;
};

std::string AddressText(std::uint64_t address)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(address));
    return text;
}

// Intel HEX or S-record; ReadTextDump has checked the format.
srecord::input::pointer openReader(DumpFormat format, const std::string& name)
{
    switch (format) {
    case DumpFormat::IntelHex: return srecord::input_file_intel::create(name);
    case DumpFormat::MotorolaSRecord: return srecord::input_file_motorola::create(name);
    case DumpFormat::Auto:
    case DumpFormat::Binary: break;
    }
    return srecord::input::pointer();
}

// Puts the data records into the address space, refusing what no EPROM can hold.
class RecordPlacer {
public:
    RecordPlacer(std::string filePhrase, std::uint64_t offset) : filePhrase_(std::move(filePhrase)), offset_(offset) {}

    void place(const srecord::record& record, int line)
    {
        if (record.get_length() == 0)
            return; // names no address
        const std::string where = filePhrase_ + ", Zeile " + std::to_string(line) + ": ";
        if (record.get_address() < offset_)
            throw ConvertError(where + "Die Adresse " + AddressText(record.get_address())
                               + " liegt vor der Anfangsadresse " + AddressText(offset_) + " des EPROMs.");
        const std::uint64_t first = record.get_address() - offset_;
        const std::uint64_t end = first + record.get_length();
        if (end > kLargestImage) {
            const std::string largest = " (" + std::string(kLargest.chipName()) + ", Adressen " + AddressText(offset_)
                                        + " bis " + AddressText(offset_ + kLargestImage - 1) + ").";
            if (end - first == 1)
                throw ConvertError(where + "Die Adresse " + AddressText(offset_ + first)
                                   + " liegt hinter dem Ende des größten EPROMs" + largest);
            throw ConvertError(where + "Die Daten von Adresse " + AddressText(offset_ + first) + " bis "
                               + AddressText(offset_ + end - 1) + " gehen über das Ende des größten EPROMs hinaus"
                               + largest);
        }
        for (std::uint64_t address = first; address < end; ++address) {
            const auto a = static_cast<std::size_t>(address);
            if (named_[a])
                throw ConvertError(where + "Die Adresse " + AddressText(offset_ + address)
                                   + " kommt schon in einem früheren Datensatz vor.");
            named_[a] = true;
            data_.bytes[a] = record.get_data()[address - first];
        }
        if (end > data_.end)
            data_.end = static_cast<std::size_t>(end);
    }

    TextDumpData take() { return std::move(data_); }

private:
    std::string filePhrase_;
    std::uint64_t offset_;
    // An EPROM's erased cells read 0xFF, and programmers leave blank areas out of a text
    // dump: every address that no record names holds 0xFF.
    TextDumpData data_{std::vector<std::uint8_t>(kLargestImage, 0xFF), 0};
    std::vector<bool> named_ = std::vector<bool>(kLargestImage, false);
};

// The text as libsrecord reads it. The byte-order mark goes, and so does a Ctrl-Z that
// ends the file (with only line ends after it); a CR alone ends a line, as a LF does, so
// each line keeps its number.
std::vector<std::uint8_t> readableText(std::span<const std::uint8_t> bytes)
{
    std::span<const std::uint8_t> text = WithoutByteOrderMark(bytes);
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == 0x1A))
        --end;
    std::size_t kept = text.size();
    for (std::size_t i = end; i < text.size(); ++i) {
        if (text[i] == 0x1A) {
            kept = i;
            break;
        }
    }
    text = text.first(kept);
    std::vector<std::uint8_t> readable;
    readable.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool loneCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        readable.push_back(loneCr ? static_cast<std::uint8_t>('\n') : text[i]);
    }
    return readable;
}

// The line the reader is on, from its "NAME: LINE" text.
int LineOf(const srecord::input& input, const std::string& name)
{
    return ParseSrecordMessage(input.filename_and_line() + ": ", name).line;
}

} // namespace

TextDumpData codecs::ReadTextDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                                  std::uint64_t offset)
{
    if (format != DumpFormat::IntelHex && format != DumpFormat::MotorolaSRecord)
        throw std::invalid_argument("ReadTextDump reads Intel HEX and S-records only");
    const std::string filePhrase = DumpFilePhrase(format, fileName);
    const InMemoryFile file(readableText(bytes), fileName);
    // Declared before the reader, which keeps a pointer to it, so that it outlives it.
    SrecordReportCatcher catcher(file.name());
    // The end record of an S-record file only carries a start address, which an EPROM
    // does not have; programmers and srec_cat often leave it out.
    if (format == DumpFormat::MotorolaSRecord)
        catcher.tolerate("no execution start address record");
    RecordPlacer placer(filePhrase, offset);
    try {
        const srecord::input::pointer reader = openReader(format, file.name());
        reader->set_quit(catcher);
        srecord::record record;
        while (reader->read(record)) {
            if (record.get_type() == srecord::record::type_data)
                placer.place(record, LineOf(*reader, file.name()));
        }
    } catch (const SrecordReport& report) {
        throw ConvertError(SrecordReportMessage(report, filePhrase));
    } catch (const ConvertError&) {
        throw;
    } catch (const std::exception&) {
        // Only the library's own failures (memory, for one) come here; they name nothing
        // the user could mend in the file.
        throw ConvertError(filePhrase
                           + " lässt sich nicht lesen: Beim Lesen der Datensätze ging der Arbeitsspeicher "
                             "aus oder ein interner Fehler trat auf.");
    }
    TextDumpData data = placer.take();
    if (data.end == 0)
        throw ConvertError(filePhrase + " enthält keine Daten.");
    return data;
}

} // namespace lum
