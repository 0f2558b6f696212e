/*
 * Turns the bytes of a dump file into an EPROM image of a known type, and that image into one
 * glyph table per bank. ReadEpromDump settles the format, then BinaryDump picks the type from the
 * size and the erased tail, or TextDump from where the data ends. Both return as many bytes as the
 * type's image has, which DumpBanks relies on when it looks them up by address.
 */
#include "convert/eprom_dump.hpp"

#include "common/eprom_bank.hpp"
#include "convert/convert_error.hpp"
#include "convert/text_dump.hpp"

#include <algorithm>
#include <cstdio>

namespace lum {
namespace {

// "8192 (2764), 16384 (27128) oder 32768 Bytes (27256)"
std::string ValidSizesText()
{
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

std::string addressText(std::uint64_t address)
{
    char text[24];
    // At least four hex digits, more when needed: 8192 gives "2000", 65536 gives "10000".
    std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(address));
    return text;
}

// `start` must not lie beyond the end of `bytes`, so both callers compare the sizes first.
bool erasedFrom(std::span<const std::uint8_t> bytes, std::size_t start)
{
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(),
                       [](std::uint8_t byte) { return byte == 0xFF; });
}

// The smallest EPROM whose end leaves only erased bytes behind in a larger dump.
std::optional<EpromType> smallestErasedInside(std::span<const std::uint8_t> bytes)
{
    // Relies on the types standing in rising order of size. 65536 bytes that are FF from 8192 on
    // give the 2764, and so does a wholly erased buffer.
    for (int k = 0; k < EpromType::kTypeCount; ++k) {
        const EpromType type(k);
        if (type.imageSize() < bytes.size() && erasedFrom(bytes, type.imageSize()))
            return type;
    }
    return std::nullopt;
}

// The first bytes of a larger dump as the EPROM, with a note that says so.
EpromDump erasedBeyond(std::span<const std::uint8_t> bytes, EpromType type, const std::string& phrase,
                       std::uint64_t offset)
{
    const std::string from = offset > 0 ? " ab Adresse " + addressText(offset) : "";
    // Addresses in the note count from the start of the file, not from the offset: a 2764 read
    // from 8000 is erased from A000 on.
    const std::string note = phrase + " hat" + from + " " + std::to_string(bytes.size()) + " Bytes; ab Adresse "
                             + addressText(offset + type.imageSize()) + " ist alles gelöscht (FF): gelesen als "
                             + std::string(type.chipName()) + " mit " + std::to_string(type.imageSize()) + " Bytes.";
    return {type,
            {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(type.imageSize())},
            DumpFormat::Binary,
            {note}};
}

EpromDump BinaryDump(std::span<const std::uint8_t> file, const std::string& fileName, const DumpPlacement& placement)
{
    const std::string phrase = DumpFilePhrase(DumpFormat::Binary, fileName);
    // An offset of 0 passes even for an empty file, which the last message here then reports as
    // empty. After this check the offset cannot exceed the file size, as subspan requires.
    if (placement.offset > 0 && placement.offset >= file.size())
        throw ConvertError(phrase + " hat " + std::to_string(file.size()) + " Bytes; die Anfangsadresse "
                           + addressText(placement.offset) + " liegt hinter ihrem Ende.");
    const std::span<const std::uint8_t> bytes = file.subspan(static_cast<std::size_t>(placement.offset));
    // The expected EPROM in a larger buffer goes before the size alone: a 2764 saved from
    // a programmer's 32 KiB buffer is no 27256.
    const std::optional<EpromType>& expected = placement.expected;
    if (expected && expected->imageSize() < bytes.size() && erasedFrom(bytes, expected->imageSize()))
        return erasedBeyond(bytes, *expected, phrase, placement.offset);
    if (const std::optional<EpromType> type = EpromType::fromImageSize(bytes.size()))
        return {*type, {bytes.begin(), bytes.end()}, DumpFormat::Binary};
    // Tried after the exact sizes, so a dump of 32768 bytes with an erased upper half stays a
    // 27256 unless a smaller type was expected.
    if (const std::optional<EpromType> type = smallestErasedInside(bytes))
        return erasedBeyond(bytes, *type, phrase, placement.offset);
    const std::string what = bytes.empty() ? "ist leer" : "hat " + std::to_string(bytes.size()) + " Bytes";
    throw ConvertError(phrase + " " + what + "; ein EPROM-Abzug hat " + ValidSizesText() + ".");
}

EpromDump TextDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                   const DumpPlacement& placement)
{
    TextDumpData data = ReadTextDump(bytes, format, fileName, placement.offset);
    // Stops at the first type that holds the data: an end of 8192 still gives the 2764, 8193 the
    // 27128.
    int k = 0;
    while (EpromType(k).imageSize() < data.end)
        ++k; // ReadTextDump refuses data beyond the largest type
    EpromType type(k);
    // The expected EPROM wins whenever the data fits it, even if a smaller one would do. If the
    // data does not fit, the smallest type stands.
    if (placement.expected && placement.expected->imageSize() >= data.end)
        type = *placement.expected;
    // resize fills any bytes it adds with 0, not FF, so left-out addresses must already read FF in
    // `data.bytes`.
    data.bytes.resize(type.imageSize());
    return {type, std::move(data.bytes), format};
}

} // namespace

EpromDump ReadEpromDump(std::span<const std::uint8_t> bytes, DumpFormat format, const std::string& fileName,
                        const DumpPlacement& placement)
{
    const DumpFormat read = format == DumpFormat::Auto ? DetectDumpFormat(bytes) : format;
    // A text that is no Intel HEX or S-record is a dump in another format, not an image
    // of the wrong size.
    if (format == DumpFormat::Auto && read == DumpFormat::Binary && LooksLikeText(bytes))
        throw ConvertError(DumpFilePhrase(DumpFormat::Binary, fileName)
                           + " ist eine Textdatei in einem anderen Format: Format nicht erkannt. Gelesen werden "
                           + ReadDumpFormatsText() + ".");
    if (read == DumpFormat::Binary)
        return BinaryDump(bytes, fileName, placement);
    return TextDump(bytes, read, fileName, placement);
}

std::vector<GlyphTable> DumpBanks(const EpromDump& dump)
{
    std::vector<GlyphTable> banks(static_cast<std::size_t>(dump.type.bankCount()));
    for (int bank = 0; bank < dump.type.bankCount(); ++bank) {
        GlyphTable& table = banks[static_cast<std::size_t>(bank)];
        for (int character = 0; character < kCharactersPerTable; ++character) {
            CharacterCode code{};
            // `at` throws std::out_of_range for a dump whose bytes are fewer than its type's
            // addresses need.
            for (int column = 0; column < kFieldsPerRecord; ++column)
                code[static_cast<std::size_t>(column)] =
                    dump.bytes.at(static_cast<std::size_t>(EpromAddress(bank, character, column)));
            table.emplace(static_cast<std::uint8_t>(character), code);
        }
    }
    return banks;
}

} // namespace lum
