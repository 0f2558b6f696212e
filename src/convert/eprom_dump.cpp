/*
 * Reads an EPROM image from raw bytes or hex text and cuts it into one glyph table per bank.
 * ReadEpromDump settles the format and picks the reader: a binary file must have the size of a
 * known type, while a text gets the smallest type that holds its data. DumpBanks then relies on
 * the type to find each column's byte.
 */
#include "convert/eprom_dump.hpp"

#include "common/eprom_bank.hpp"
#include "convert/convert_error.hpp"
#include "convert/text_dump.hpp"

namespace lum {
namespace {

// "8192 (2764), 16384 (27128) oder 32768 Bytes (27256)"
std::string validSizesText()
{
    // Built from EpromType, so the message follows the types it knows.
    std::string text;
    for (int k = 0; k < EpromType::kTypeCount; ++k) {
        const EpromType type(k);
        if (k > 0)
            text += k + 1 == EpromType::kTypeCount ? " oder " : ", ";
        text += std::to_string(type.imageSize()) + (k + 1 == EpromType::kTypeCount ? " Bytes" : "") + " ("
            + std::string(type.chipName()) + ")";
    }
    return text;
}

EpromDump binaryDump(std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    const std::optional<EpromType> type = EpromType::fromImageSize(bytes.size());
    if (!type) {
        const std::string what = bytes.empty() ? "ist leer" : "hat " + std::to_string(bytes.size()) + " Bytes";
        throw ConvertError(DumpFilePhrase(DumpFormat::Binary, fileName) + " " + what + "; ein EPROM-Abzug hat "
                           + validSizesText() + ".");
    }
    return {*type, {bytes.begin(), bytes.end()}, DumpFormat::Binary};
}

EpromDump textDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName)
{
    TextDumpData data = ReadTextDump(bytes, format, fileName);
    int k = 0;
    // Needs the types in ascending size: data ending at 10000 passes over 8192 and stops at 16384,
    // while an end of exactly 8192 stays with the first.
    while (EpromType(k).imageSize() < data.end)
        ++k; // ReadTextDump refuses data beyond the largest type
    const EpromType type(k);
    // Bytes added here are zero.
    data.bytes.resize(type.imageSize());
    return {type, std::move(data.bytes), format};
}

} // namespace

EpromDump ReadEpromDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName)
{
    // A format named by the caller is taken as given, without a look at the content.
    const DumpFormat read = format == DumpFormat::Auto ? DetectDumpFormat(bytes) : format;
    if (read == DumpFormat::Binary)
        return binaryDump(bytes, fileName);
    return textDump(bytes, read, fileName);
}

std::vector<GlyphTable> DumpBanks(const EpromDump& dump)
{
    std::vector<GlyphTable> banks(static_cast<std::size_t>(dump.type.bankCount()));
    for (int bank = 0; bank < dump.type.bankCount(); ++bank) {
        GlyphTable& table = banks[static_cast<std::size_t>(bank)];
        for (int character = 0; character < kCharactersPerTable; ++character) {
            CharacterCode code{};
            for (int column = 0; column < kFieldsPerRecord; ++column)
                code[static_cast<std::size_t>(column)]
                    = dump.bytes.at(static_cast<std::size_t>(EpromAddress(bank, character, column)));
            // Blank characters get an entry too, so each table is complete.
            table.emplace(static_cast<std::uint8_t>(character), code);
        }
    }
    return banks;
}

} // namespace lum
