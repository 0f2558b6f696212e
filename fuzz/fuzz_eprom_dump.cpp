// Feeds arbitrary bytes to the EPROM dump reader, with the format recognised and with
// each format forced; a dump it accepts must fill its EPROM and split into its banks.
#include "convert/convert_error.hpp"
#include "convert/eprom_dump.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using lum::DumpFormat;
    for (DumpFormat format :
         {DumpFormat::Auto, DumpFormat::Binary, DumpFormat::IntelHex, DumpFormat::MotorolaSRecord}) {
        try {
            const lum::EpromDump dump = lum::ReadEpromDump({data, size}, format, "fuzz.hex");
            if (dump.bytes.size() != dump.type.imageSize() || dump.format == DumpFormat::Auto)
                std::abort();
            if (lum::DumpBanks(dump).size() != static_cast<std::size_t>(dump.type.bankCount()))
                std::abort();
        } catch (const lum::ConvertError&) {}
    }
    return 0;
}
